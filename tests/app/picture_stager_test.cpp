// Paste and clear of the picture with the real clipboard and files, and the worker that
// stages them: the box and the staging file hold the same bytes, a failed save blanks the box
// and tells the user, and a paste that finds no picture leaves an empty file.
#include "app/picture_stager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/picture/staging_file.h"
#include "platform/run_directory.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"
#include "platform/work/worker.h"
#include "tests/app/waiting.h"
#include "tests/support/clipboard.h"
#include "tests/support/code_page_text.h"
#include "tests/support/peer_process.h"
#include "tests/support/picture_files.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;

// "图片保存失败：" and "错误提示！" in UTF-8, as the notice takes them.
const std::string kPictureNotSaved = u8"图片保存失败：";
const std::string kErrorTitle = u8"错误提示！";
// "/待发图片.bmp" in GBK.
const std::string kStagingSuffix = "/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp";
const std::wstring kStagingName = L"/待发图片.bmp";

class BoxStandIn final : public PictureHolder {
  public:
    void setPicture(SharedBytes bytes, SharedBytes) override {
        held = bytes ? *bytes : ByteBlock();
        shared = std::move(bytes);
    }
    SharedBytes heldBytes() const override { return shared; }

    ByteBlock held;  // what it shows, for the tests to compare
    SharedBytes shared;
};

// The commands that place data are ASCII, the same bytes in every code page.
void placeWithPeer(const std::string& command) {
    test::PeerProcess peer{SystemCodePageText(command)};
    ASSERT_TRUE(peer.isReady()) << command;
    ASSERT_EQ(peer.exitCode(), 0u) << command;
}

// The peer's command to hold the file open for 20 seconds.
SystemCodePageText holdFile(const std::wstring& path) {
    return SystemCodePageText("hold-file \"") + test::systemCodePageFromWide(path) +
           SystemCodePageText("\" 20000");
}

// False when the file is missing or cannot be read whole.
bool readWholeFile(const std::wstring& path, ByteBlock& bytes) {
    const win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    bytes.assign(GetFileSize(file.get(), nullptr), 0);
    DWORD read = 0;
    return bytes.empty() ||
           (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
            read == bytes.size());
}

class PictureStagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // "待发淺": the GBK trail byte of the last character is 0x5C, a backslash.
        folder = runDirectory() + L"\\staging 待发淺" + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        path = folder + kStagingName;
        worker.emplace(path);
        ASSERT_TRUE(worker->start());
        stager.emplace(box, path, *worker);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(folder), ignored);
    }

    ByteBlock stagedBytes() const {
        ByteBlock bytes;
        EXPECT_TRUE(readWholeFile(path, bytes)) << "the staging file is missing";
        return bytes;
    }
    bool stagingFileExists() const {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // The worker's news taken in until no picture work is left, as the window takes it in.
    // What the user was told.
    std::vector<Notice<Utf8>> settle() {
        std::vector<Notice<Utf8>> told = std::move(this->told);
        this->told.clear();
        const bool settled = e2e::eventually(
            [&] {
                PictureNews news = stager->absorb(worker->takeNews());
                if (news.trouble) told.push_back(*news.trouble);
                return !stager->isPreparing();
            },
            e2e::kWorkPatience);
        EXPECT_TRUE(settled) << "the picture's work did not end";
        return told;
    }

    std::vector<Notice<Utf8>> pasteScreenshot(const std::string& widthHeightColour) {
        placeWithPeer("put-bitmap " + widthHeightColour);
        paste();
        return settle();
    }

    std::vector<Notice<Utf8>> take(const std::vector<std::wstring>& files) {
        stager->takePictureFromFiles(files);
        return settle();
    }

    // A paste: what it says at once waits in told until the work has settled.
    void paste() {
        PictureNews news = stager->pastePicture(nullptr);
        if (news.trouble) told.push_back(std::move(*news.trouble));
    }

    std::wstring folder;
    std::wstring path;
    BoxStandIn box;
    std::optional<Worker> worker;
    std::optional<PictureStager> stager;
    std::vector<Notice<Utf8>> told;
};

TEST_F(PictureStagerTest, PasteStagesExactlyWhatTheBoxHolds) {
    EXPECT_TRUE(pasteScreenshot("7 5 0 3366CC").empty());
    const ByteBlock first = box.held;
    EXPECT_EQ(first.size(), 54u + 28 * 5);
    EXPECT_EQ(stagedBytes(), first);
    ASSERT_TRUE(stager->htmlCopy().bytes)
        << "the picture shown has its copy once the work has ended";

    // Smaller: nothing of the first may be left behind.
    EXPECT_TRUE(pasteScreenshot("3 2 0 CC3366").empty());
    EXPECT_EQ(box.held.size(), 54u + 12 * 2);
    EXPECT_NE(box.held, first);
    EXPECT_EQ(stagedBytes(), box.held);
}

TEST_F(PictureStagerTest, PasteThatFindsNoPictureBlanksTheBoxAndEmptiesTheFile) {
    struct NoPictureCase {
        const char* what;
        std::string placeCommand;
        bool heldElsewhere;
    };
    const NoPictureCase cases[] = {
        {"text only", "put-text \"copied text\"", false},
        {"a bitmap of a depth no memory DC takes", "put-bitmap 4 4 8 336699", false},
        {"the clipboard held open elsewhere", "put-bitmap 4 4 0 336699", true},
    };
    for (const NoPictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        pasteScreenshot("7 5 0 3366CC");
        ASSERT_FALSE(box.held.empty());
        placeWithPeer(c.placeCommand);
        if (c.heldElsewhere) {
            const test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
            ASSERT_TRUE(holder.isReady());
            paste();
        } else {
            paste();
        }
        EXPECT_TRUE(settle().empty()) << "nothing is said";
        EXPECT_TRUE(box.held.empty());
        EXPECT_TRUE(stagedBytes().empty());
        EXPECT_FALSE(stager->htmlCopy().bytes);
    }
}

TEST_F(PictureStagerTest, PictureThatCannotBeSavedIsDroppedAndTheUserTold) {
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock saved = stagedBytes();
    placeWithPeer("put-bitmap 3 2 0 CC3366");
    std::vector<Notice<Utf8>> told;
    {
        const test::PeerProcess holder(holdFile(path));
        ASSERT_TRUE(holder.isReady());
        paste();
        told = settle();
    }
    EXPECT_TRUE(box.held.empty()) << "no document may name a file holding another picture";
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].text.bytes(), kPictureNotSaved + utf8FromWide(path).bytes());
    EXPECT_EQ(told[0].title.bytes(), kErrorTitle);
    EXPECT_EQ(stagedBytes(), saved);
}

TEST_F(PictureStagerTest, NoPictureAndAFileThatCannotBeWrittenStaysSilent) {
    placeWithPeer("put-text \"copied text\"");
    const test::PeerProcess holder(holdFile(path));
    ASSERT_TRUE(holder.isReady());
    paste();
    EXPECT_TRUE(settle().empty());
    EXPECT_TRUE(box.held.empty());
}

// A picture file of three by two pixels, and the staging file's bytes for it.
const test::Picture kSmallPicture = {3,
                                     2,
                                     {0xFF102030, 0xFF405060, 0xFF708090,  //
                                      0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000}};
const ByteBlock kSmallPictureStaged =
    test::bmp24File(3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000});

TEST_F(PictureStagerTest, FilesGiveTheFirstOfThemThatIsAPicture) {
    const std::wstring notes = folder + L"\\说明✨.txt";
    const std::wstring photo = folder + L"\\主图✨.png";
    const std::wstring other = folder + L"\\other.png";
    ASSERT_TRUE(test::writeFile(notes, "not a picture"));
    ASSERT_TRUE(test::writeFile(photo, test::pngFile(kSmallPicture)));
    ASSERT_TRUE(test::writeFile(other, test::pngFile({1, 1, {0xFFFFFFFF}})));
    EXPECT_TRUE(take({notes, photo, other}).empty());
    EXPECT_EQ(box.held, kSmallPictureStaged);
    EXPECT_EQ(stagedBytes(), kSmallPictureStaged);
}

// A file copied in Explorer: the clipboard holds its path, not a bitmap.
TEST_F(PictureStagerTest, PasteTakesAPictureFileCopiedWhereTheClipboardHoldsNoBitmap) {
    const std::wstring photo = folder + L"\\主图✨.png";
    ASSERT_TRUE(test::writeFile(photo, test::pngFile(kSmallPicture)));
    ASSERT_TRUE(test::putFilesOnClipboard({photo}));
    paste();
    EXPECT_TRUE(settle().empty());
    EXPECT_EQ(box.held, kSmallPictureStaged);
    EXPECT_EQ(stagedBytes(), kSmallPictureStaged);
}

TEST_F(PictureStagerTest, FilesThatGiveNoPictureKeepThePictureAndSayWhy) {
    const std::string png = test::pngFile(kSmallPicture);
    const std::wstring text = folder + L"\\说明✨.txt";
    const std::wstring cut = folder + L"\\cut.png";
    const std::wstring huge = folder + L"\\huge.gif";
    const std::wstring gone = folder + L"\\gone.png";
    const std::wstring inner = folder + L"\\图片";
    ASSERT_TRUE(test::writeFile(text, "not a picture"));
    ASSERT_TRUE(test::writeFile(cut, png.substr(0, png.size() / 2)));
    // A GIF whose screen is 30000 x 30000 pixels.
    ASSERT_TRUE(test::writeFile(huge, std::string("GIF89a\x30\x75\x30\x75\x00\x00\x00;", 14)));
    ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
    const std::string noPicture = u8"拖进来或复制的文件里没有图片。";
    struct NoPicture {
        const char* what;
        std::vector<std::wstring> files;
        std::string told;
    };
    const NoPicture cases[] = {
        {"a file that is no picture",
         {text},
         u8"这个文件不是图片，或者这台电脑打不开这种图片：" + utf8FromWide(text).bytes()},
        {"a picture cut off", {cut}, u8"图片文件不完整或已损坏：" + utf8FromWide(cut).bytes()},
        {"a file that is gone",
         {gone},
         u8"图片文件打不开（可能正被其他程序占用，或已被移走、删除）：" +
             utf8FromWide(gone).bytes()},
        {"a picture too large",
         {huge},
         u8"图片太大（最多 6400 万像素）：" + utf8FromWide(huge).bytes()},
        {"a folder", {inner}, noPicture},
        {"no picture among several", {text, inner}, noPicture},
        {"a picture in trouble among several",
         {text, inner, cut},
         u8"图片文件不完整或已损坏：" + utf8FromWide(cut).bytes()},
    };
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock shown = box.held;
    for (const NoPicture& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Notice<Utf8>> told = take(c.files);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text.bytes(), c.told);
        EXPECT_EQ(told[0].title.bytes(), kErrorTitle);
        EXPECT_EQ(box.held, shown) << "the picture shown before must stay";
        EXPECT_EQ(stagedBytes(), shown) << "the staging file must stay";
    }
}

// Pictures copied as browsers, the Snipping Tool and Office copy them: the registered "PNG",
// the exact picture with its transparency, often beside a bitmap of it.

// Four by two: red, red, a half-transparent blue and a transparent pixel above a row of green.
const test::Picture kTransparentPicture = {4,
                                           2,
                                           {0xFFFF0000, 0xFFFF0000, 0x800000C8, 0x00000000,  //
                                            0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}};
// Over white, as a page shows it: the blue at half its cover is (127, 127, 227).
const ByteBlock kTransparentPictureStaged = test::bmp24File(
    4, 2, {0xFF0000, 0xFF0000, 0x7F7FE3, 0xFFFFFF, 0x00FF00, 0x00FF00, 0x00FF00, 0x00FF00});

UINT pngFormat() {
    return RegisterClipboardFormatW(L"PNG");
}

// A device-independent bitmap as a clipboard block: the 40-byte header, then the rows bottom
// first; 32 bits of blue, green, red and the fourth byte as given (0xAARRGGBB), or 24 bits.
std::string dibBlock(UINT width, UINT height, WORD bits, const std::vector<std::uint32_t>& argb) {
    const BITMAPINFOHEADER header =
        test::dibHeader(static_cast<int>(width), static_cast<int>(height), bits);
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    const size_t stride = (bits * width + 31) / 32 * 4;
    for (UINT y = height; y-- > 0;) {
        std::string row;
        for (UINT x = 0; x < width; ++x) {
            const std::uint32_t pixel = argb[y * width + x];
            for (int byte = 0; byte < bits / 8; ++byte) row += static_cast<char>(pixel >> 8 * byte);
        }
        row.resize(stride, '\0');
        block += row;
    }
    return block;
}

// The picture above as Chromium writes its bitmap: 32 bits, each colour premultiplied by its
// pixel's cover, so that the transparent pixel is black.
const std::string kPremultipliedDib = dibBlock(4, 2, 32,
                                               {0xFFFF0000, 0xFFFF0000, 0x80000064, 0x00000000,
                                                0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00});

TEST_F(PictureStagerTest, ACopiedPngIsTakenBeforeTheBitmapBesideItWithItsTransparencyOverWhite) {
    const std::string png = test::pngFile(kTransparentPicture);
    const struct {
        const char* what;
        test::ClipboardBlocks blocks;
    } cases[] = {
        {"\"PNG\" alone", {{pngFormat(), png}}},
        {"\"PNG\" beside a premultiplied bitmap, as a browser copies a picture",
         {{pngFormat(), png}, {CF_DIB, kPremultipliedDib}}},
        {"\"image/png\", as some toolkits name it",
         {{RegisterClipboardFormatW(L"image/png"), png}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pasteScreenshot("7 5 0 3366CC");
        ASSERT_TRUE(test::putOnClipboard(c.blocks));
        paste();
        EXPECT_TRUE(settle().empty());
        EXPECT_EQ(box.held, kTransparentPictureStaged);
        EXPECT_EQ(stagedBytes(), kTransparentPictureStaged);
    }
}

TEST_F(PictureStagerTest, ADamagedCopiedPngGivesWayToTheBitmapBesideIt) {
    const std::string png = test::pngFile(kTransparentPicture);
    const std::string damaged = png.substr(0, png.size() / 2);
    // The bitmap beside it: an opaque 24-bit one, which the clipboard also offers as a bitmap of
    // the display's depth, taken as any pasted bitmap is.
    const std::vector<std::uint32_t> opaque = {0x102030, 0x405060, 0x708090, 0xA0B0C0,
                                               0xC0D0E0, 0xF0E0D0, 0x010203, 0x040506};
    ASSERT_TRUE(
        test::putOnClipboard({{pngFormat(), damaged}, {CF_DIB, dibBlock(4, 2, 24, opaque)}}));
    paste();
    EXPECT_TRUE(settle().empty()) << "a damaged picture with another beside it says nothing";
    const std::optional<test::DecodedPicture> staged =
        test::decodePicture(std::string(box.held.begin(), box.held.end()));
    ASSERT_TRUE(staged.has_value()) << "the bitmap was not taken";
    const ByteBlock givenFile = test::bmp24File(4, 2, opaque);
    const std::optional<test::DecodedPicture> given =
        test::decodePicture(std::string(givenFile.begin(), givenFile.end()));
    ASSERT_TRUE(given.has_value());
    EXPECT_EQ(staged->bgr, given->bgr);
    EXPECT_EQ(stagedBytes(), box.held);
}

TEST_F(PictureStagerTest, ACopiedPngThatGivesNoPictureSaysWhyAndKeepsThePicture) {
    const std::string png = test::pngFile(kTransparentPicture);
    // A PNG whose header claims 30000 x 30000 pixels.
    std::string huge = png;
    huge.replace(16, 8, std::string("\x00\x00\x75\x30\x00\x00\x75\x30", 8));
    const struct {
        const char* what;
        std::string png;
        std::string told;
    } cases[] = {
        {"cut off", png.substr(0, png.size() / 2), u8"复制的图片不完整或已损坏。"},
        {"too large", huge, u8"复制的图片太大（最多 6400 万像素）。"},
    };
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock shown = box.held;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test::putOnClipboard(pngFormat(), c.png));
        paste();
        const std::vector<Notice<Utf8>> told = settle();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text.bytes(), c.told);
        EXPECT_EQ(told[0].title.bytes(), kErrorTitle);
        EXPECT_EQ(box.held, shown) << "the picture shown before must stay";
        EXPECT_EQ(stagedBytes(), shown) << "the staging file must stay";
    }
}

// The picture above as a CF_DIBV5 with colour masks: red, green, blue and alpha each a byte
// of the pixel, as Windows writes them in a header it makes itself, then the same three masks
// once more before the pixels where repeated.
std::string dibV5Block(bool masksRepeated) {
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = 4;
    header.bV5Height = 2;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    header.bV5CSType = 0x73524742;  // LCS_sRGB, 'sRGB'
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    if (masksRepeated) {
        const DWORD masks[] = {header.bV5RedMask, header.bV5GreenMask, header.bV5BlueMask};
        block.append(reinterpret_cast<const char*>(masks), sizeof masks);
    }
    return block + kPremultipliedDib.substr(sizeof(BITMAPINFOHEADER));
}

// The bytes of a picture as the screen shows them, 0xRRGGBB, top row first.
std::vector<std::uint32_t> shownPixels(const ByteBlock& file) {
    const std::optional<test::DecodedPicture> decoded =
        test::decodePicture(std::string(file.begin(), file.end()));
    std::vector<std::uint32_t> pixels;
    if (!decoded) return pixels;
    for (size_t at = 0; at + 2 < decoded->bgr.size(); at += 3) {
        pixels.push_back(std::uint32_t{decoded->bgr[at + 2]} << 16 | decoded->bgr[at + 1] << 8 |
                         decoded->bgr[at]);
    }
    return pixels;
}

// A 32-bit bitmap as browsers copy it: its fourth byte read as they read it.
TEST_F(PictureStagerTest, ACopiedBitmapWhoseAlphaMeansSomethingIsLaidOverWhite) {
    const std::vector<std::uint32_t> colours = {0x102030, 0x405060, 0x708090, 0xA0B0C0,
                                                0xC0D0E0, 0xF0E0D0, 0x010203, 0x040506};
    const auto withAlpha = [&](const std::vector<std::uint32_t>& alpha) {
        std::vector<std::uint32_t> argb;
        for (size_t i = 0; i < colours.size(); ++i) argb.push_back(alpha[i] << 24 | colours[i]);
        return dibBlock(4, 2, 32, argb);
    };
    const std::vector<std::uint32_t> garbage = {0, 255, 3, 200, 17, 255, 0, 1};
    const struct {
        const char* what;
        test::ClipboardBlocks blocks;
        bool overWhite;  // else the bitmap as it always was, every colour as it stands
    } cases[] = {
        {"alpha 0 everywhere, as Firefox writes it",
         {{CF_DIB, withAlpha(std::vector<std::uint32_t>(8, 0))}},
         false},
        {"alpha 255 everywhere", {{CF_DIB, withAlpha(std::vector<std::uint32_t>(8, 255))}}, false},
        {"alpha that means nothing: colours above it", {{CF_DIB, withAlpha(garbage)}}, false},
        {"premultiplied, as Chromium writes it", {{CF_DIB, kPremultipliedDib}}, true},
        {"a V5 header with its masks repeated, as Windows makes it",
         {{CF_DIBV5, dibV5Block(true)}},
         true},
        {"a V5 header whose masks are not repeated", {{CF_DIBV5, dibV5Block(false)}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(test::putOnClipboard(c.blocks));
        paste();
        EXPECT_TRUE(settle().empty());
        EXPECT_EQ(stagedBytes(), box.held);
        if (c.overWhite) {
            EXPECT_EQ(box.held, kTransparentPictureStaged);
        } else {
            EXPECT_EQ(box.held[28], 32) << "staged at the bitmap's own depth, as always";
            EXPECT_EQ(shownPixels(box.held), colours);
        }
    }
}

// A one-bit DIB of side × side pixels, every pixel 0: its header, its two colours, its rows.
std::string oneBitDib(UINT side) {
    const BITMAPINFOHEADER header =
        test::dibHeader(static_cast<int>(side), static_cast<int>(side), 1);
    const std::size_t stride = (side + 31) / 32 * 4;
    return std::string(reinterpret_cast<const char*>(&header), sizeof header) +
           std::string("\0\0\0\0\xFF\xFF\xFF\0", 8) + std::string(stride * side, '\0');
}

// 8001 × 8001 is 64,016,001 pixels, just past the 64 million the tool takes; at one bit a pixel
// the clipboard holds it in 8 MB. Refused from its header, as a file is: the picture shown and
// the staging file stay, and the user hears why.
TEST_F(PictureStagerTest, ACopiedBitmapLargerThanTheToolTakesIsRefusedFromItsHeader) {
    constexpr UINT kSide = 8001;
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock shown = box.held;
    for (const bool asDib : {true, false}) {
        SCOPED_TRACE(asDib ? "a DIB" : "a bitmap");
        if (asDib) {
            ASSERT_TRUE(test::putOnClipboard(CF_DIB, oneBitDib(kSide)));
        } else {
            win::GdiObject bitmap(CreateBitmap(kSide, kSide, 1, 1, nullptr));
            ASSERT_TRUE(bitmap);
            ASSERT_TRUE(test::putBitmapOnClipboard(std::move(bitmap)));
        }
        paste();
        const std::vector<Notice<Utf8>> told = settle();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].text.bytes(), u8"复制的图片太大（最多 6400 万像素）。");
        EXPECT_EQ(told[0].title.bytes(), kErrorTitle);
        EXPECT_EQ(box.held, shown) << "the picture shown before must stay";
        EXPECT_EQ(stagedBytes(), shown) << "the staging file must stay";
    }
}

TEST_F(PictureStagerTest, ClearBlanksTheBoxAndKeepsTheFile) {
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock pasted = box.held;
    stager->clearPicture();
    EXPECT_TRUE(box.held.empty());
    EXPECT_EQ(stagedBytes(), pasted);
}

TEST_F(PictureStagerTest, DeleteRemovesTheFileAndAMissingFileIsNoError) {
    pasteScreenshot("2 2 0 000000");
    ASSERT_TRUE(stagingFileExists());
    deleteStagingFile(path);
    EXPECT_FALSE(stagingFileExists());
    deleteStagingFile(path);
    EXPECT_FALSE(stagingFileExists());
}

TEST_F(PictureStagerTest, WriteWholeFile) {
    struct WriteCase {
        const char* what;
        std::wstring path;
        ByteBlock data;
        bool written;
    };
    const ByteBlock longer(5000, 0xAB);
    ASSERT_TRUE(writeWholeFile(path, longer));
    const WriteCase cases[] = {
        {"replaces a longer file from its first byte", path, {1, 2, 3}, true},
        {"empty data leaves an empty file", path, {}, true},
        {"a whole picture", path, ByteBlock(70000, 0x5C), true},
        {"empty path", L"", {1}, false},
        {"missing folder", folder + L"\\missing\\x.bmp", {1}, false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(writeWholeFile(c.path, c.data), c.written);
        ByteBlock onDisk;
        if (c.written) {
            ASSERT_TRUE(readWholeFile(c.path, onDisk));
            EXPECT_EQ(onDisk, c.data);
        }
    }
}

TEST(StagingPaths, RunDirectoryIsTheProgramsFolder) {
    const std::wstring directory = runDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), L'\\');
    const DWORD attributes = GetFileAttributesW((directory + L"\\platform_tests.exe").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(StagingPaths, RunDirectoryIgnoresTheCurrentDirectory) {
    const std::wstring before = runDirectory();
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    EXPECT_EQ(runDirectory(), before);
    SetCurrentDirectoryA(current);
}

TEST(StagingPaths, StagingImageSitsBesideTheProgram) {
    EXPECT_EQ(stagingImagePath(GbkText("C:\\tools")).bytes(), "C:\\tools" + kStagingSuffix);
    EXPECT_EQ(stagingImagePath(GbkText("C:")).bytes(), "C:" + kStagingSuffix);
    // Written by the path the tool makes, read back beside this program by the program's own
    // full path.
    const std::wstring staged = wideFromUtf8(stagingImagePath<Utf8>(utf8FromWide(runDirectory())));
    ASSERT_TRUE(writeWholeFile(staged, {7, 8, 9}));
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring beside = self;
    beside.replace(beside.rfind(L'\\') + 1, std::wstring::npos, L"待发图片.bmp");
    ByteBlock onDisk;
    EXPECT_TRUE(readWholeFile(beside, onDisk));
    EXPECT_EQ(onDisk, (ByteBlock{7, 8, 9}));
    deleteStagingFile(staged);
}

}  // namespace
