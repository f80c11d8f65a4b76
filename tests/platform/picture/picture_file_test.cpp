// Picture files taken as the product picture, made here as other programs save them: the
// exact pixels that reach the staging file's layout (a PNG's transparent parts over white, a
// JPEG turned as its EXIF orientation says, a GIF's first frame), and every file that gives no
// picture told apart, a picture too large refused from its header alone.
#include "platform/picture/picture_file.h"

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <psapi.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/byte_writing.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"

namespace {

using namespace cp;
using test::Picture;

// A colour channel of a pixel that covers alpha of 255 over white, rounded to the nearest.
std::uint32_t overWhite(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 255 * (255 - alpha) + 127) / 255;
}

class PictureFileTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.made()); }

    // The bytes written to a file of the folder, taken as a picture.
    PictureFromFile take(const std::string& bytes, const std::wstring& name) {
        const std::wstring path = folder.file(name);
        EXPECT_TRUE(test::writeFile(path, bytes)) << "could not write the fixture";
        return pictureFromFile(imaging, path, unwatched);
    }

    const test::TemporaryFolder folder{L"couponpaste pictures " +
                                       std::to_wstring(GetCurrentProcessId())};
    ImagingComponent imaging;
    UnwatchedWork unwatched;
};

TEST_F(PictureFileTest, APngsTransparentPartsComeOutOverWhite) {
    const Picture picture = {3,
                             2,
                             {0xFFCC3311, 0x00000000, 0x80000000,  //
                              0x40FF8000, 0xFF0000FF, 0x01FFFFFF}};
    const std::string png = test::pngFile(picture);
    ASSERT_FALSE(png.empty()) << "the PNG encoder failed";
    std::vector<std::uint32_t> expected;
    for (const std::uint32_t argb : picture.argb) {
        const std::uint32_t alpha = argb >> 24;
        expected.push_back(overWhite(argb >> 16 & 0xFF, alpha) << 16 |
                           overWhite(argb >> 8 & 0xFF, alpha) << 8 | overWhite(argb & 0xFF, alpha));
    }
    const PictureFromFile taken = take(png, L"transparent.png");
    EXPECT_EQ(taken.problem, PictureFileProblem::none);
    EXPECT_EQ(taken.bmp, test::bmp24File(3, 2, expected));
}

// Four blocks of grey, a b over c d, each 8 x 8 pixels (a JPEG keeps a flat block of grey
// exactly at its best quality), as each orientation shows them.
TEST_F(PictureFileTest, AJpegIsTurnedAsItsOrientationSays) {
    const std::uint32_t a = 0x202020, b = 0x606060, c = 0xA0A0A0, d = 0xE0E0E0;
    Picture picture = {16, 16, {}};
    for (UINT y = 0; y < 16; ++y) {
        for (UINT x = 0; x < 16; ++x) {
            picture.argb.push_back(0xFF000000 | (y < 8 ? (x < 8 ? a : b) : (x < 8 ? c : d)));
        }
    }
    struct Turn {
        int orientation;
        std::uint32_t topLeft, topRight, bottomLeft, bottomRight;
    };
    const Turn turns[] = {
        {1, a, b, c, d}, {2, b, a, d, c}, {3, d, c, b, a}, {4, c, d, a, b},
        {5, a, c, b, d}, {6, c, a, d, b}, {7, d, b, c, a}, {8, b, d, a, c},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.orientation);
        const std::string jpeg = test::jpegFile(picture, turn.orientation);
        ASSERT_FALSE(jpeg.empty()) << "the JPEG encoder failed";
        std::vector<std::uint32_t> expected;
        for (UINT y = 0; y < 16; ++y) {
            for (UINT x = 0; x < 16; ++x) {
                expected.push_back(y < 8 ? (x < 8 ? turn.topLeft : turn.topRight)
                                         : (x < 8 ? turn.bottomLeft : turn.bottomRight));
            }
        }
        const PictureFromFile taken = take(jpeg, L"photo.jpg");
        EXPECT_EQ(taken.problem, PictureFileProblem::none);
        EXPECT_EQ(taken.bmp, test::bmp24File(16, 16, expected));
    }
}

TEST_F(PictureFileTest, AGifGivesItsFirstFrame) {
    const std::vector<std::uint32_t> colours = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    const std::string gif =
        test::gifFile(4, 2, colours, {{{1, 2, 3, 4, 4, 3, 2, 1}}, {{0, 0, 0, 0, 0, 0, 0, 0}}});
    const PictureFromFile taken = take(gif, L"moving.gif");
    EXPECT_EQ(taken.problem, PictureFileProblem::none);
    EXPECT_EQ(taken.bmp, test::bmp24File(4, 2,
                                         {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF,  //
                                          0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000}));
}

TEST_F(PictureFileTest, FilesThatGiveNoPictureAreToldApart) {
    const Picture small = {8, 8, std::vector<std::uint32_t>(64, 0xFF336699)};
    const std::string png = test::pngFile(small);
    const std::string jpeg = test::jpegFile(small);
    ASSERT_FALSE(png.empty() || jpeg.empty()) << "an encoder failed";
    struct Bad {
        const char* what;
        std::string bytes;
        PictureFileProblem problem;
    };
    const Bad cases[] = {
        {"a text file", "not a picture at all\r\n", PictureFileProblem::notAPicture},
        {"an empty file", "", PictureFileProblem::notAPicture},
        {"a PNG cut off in its data", png.substr(0, png.size() - 20), PictureFileProblem::damaged},
        {"a JPEG cut off in its data", jpeg.substr(0, jpeg.size() - 20),
         PictureFileProblem::damaged},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.what);
        const PictureFromFile taken = take(c.bytes, L"bad file");
        EXPECT_EQ(taken.problem, c.problem);
        EXPECT_TRUE(taken.bmp.empty());
    }

    EXPECT_EQ(pictureFromFile(imaging, folder.file(L"gone.png"), unwatched).problem,
              PictureFileProblem::unreadable);
    EXPECT_EQ(pictureFromFile(imaging, folder.path(), unwatched).problem,
              PictureFileProblem::notAFile);
    const std::wstring held = folder.file(L"held.png");
    ASSERT_TRUE(test::writeFile(held, png));
    {
        // Held by a program writing it, which shares it with no one.
        const win::File writer(CreateFileW(held.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_TRUE(writer);
        EXPECT_EQ(pictureFromFile(imaging, held, unwatched).problem,
                  PictureFileProblem::unreadable);
    }
    EXPECT_EQ(pictureFromFile(imaging, held, unwatched).problem, PictureFileProblem::none)
        << "let go";
}

// Files of a few dozen bytes whose headers claim a picture too large, and which no decoder
// opens: a PNG whose header's checksum is wrong, a JPEG XR and a DDS that hold no pixel data.
// A decoder would call them damaged, or not pictures where it is missing, so only the header
// read before any decoder sees them can call them too large; nor does the memory grow. The
// same PNG claiming a small picture shows what its decoder says.
TEST_F(PictureFileTest, AHugePictureIsRefusedFromItsHeaderBeforeAnyDecoderSeesIt) {
    const auto pngClaiming = [](unsigned char side) {
        const unsigned char header[] = {
            0x89, 'P', 'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A,  // signature
            0,    0,   0,    13,   'I',  'H',  'D',  'R',   // IHDR, 13 bytes
            0,    0,   side, 0x30, 0,    0,    side, 0x30, 8,    6,    0,    0,
            0,                   // side x side, RGBA
            0,    0,   0,    0,  // a wrong CRC
            0,    0,   0,    0,    'I',  'E',  'N',  'D',  0xAE, 0x42, 0x60, 0x82,  // IEND
        };
        return std::string(reinterpret_cast<const char*>(header), sizeof header);
    };
    const auto little = [](std::uint32_t value, int bytes) {
        ByteBlock out;
        test::putLittle(out, value, bytes);
        return std::string(out.begin(), out.end());
    };
    // "II", the magic 0x01BC, the directory at 8: width (0xBC80) 50000, height (0xBC81) 60.
    const std::string jpegXr = "II" + little(0x01BC, 2) + little(8, 4) + little(2, 2) +
                               little(0xBC80, 2) + little(4, 2) + little(1, 4) + little(50000, 4) +
                               little(0xBC81, 2) + little(3, 2) + little(1, 4) + little(60, 4) +
                               little(0, 4);
    // The magic, the header's size, its flags, height 70000, width 30, then the rest of the
    // header, whose pixel format says "DX10": a header of that name should follow, and none
    // does.
    const std::string dds = "DDS " + little(124, 4) + little(0x1007, 4) + little(70000, 4) +
                            little(30, 4) + std::string(56, '\0') + little(32, 4) + little(4, 4) +
                            "DX10" + std::string(40, '\0');
    struct HugeCase {
        const char* what;
        std::string file;
        const wchar_t* name;
        PictureFileProblem problem;
    };
    const HugeCase cases[] = {
        {"a PNG of 30000 x 30000", pngClaiming(0x75), L"huge.png", PictureFileProblem::tooLarge},
        {"a JPEG XR of 50000 x 60", jpegXr, L"huge.jxr", PictureFileProblem::tooLarge},
        {"a DDS of 30 x 70000", dds, L"huge.dds", PictureFileProblem::tooLarge},
        {"the PNG claiming 48 x 48", pngClaiming(0), L"small.png", PictureFileProblem::damaged},
    };
    for (const HugeCase& c : cases) {
        PROCESS_MEMORY_COUNTERS before{};
        ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before));
        EXPECT_EQ(take(c.file, c.name).problem, c.problem) << c.what;
        PROCESS_MEMORY_COUNTERS after{};
        ASSERT_TRUE(GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after));
        EXPECT_LT(after.PeakWorkingSetSize, before.PeakWorkingSetSize + (64u << 20))
            << c.what << ": the picture's pixels were made room for";
    }
}

}  // namespace
