// A picture file copied in Explorer and pasted with the paste button, driving the real
// program: the box shows it and the staging file holds it as a 24-bit BMP; a copied file that
// is no picture is told by its path, and the picture shown before and its file stay.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/text_conversion.h"
#include "started_tool.h"
#include "test_pictures.h"
#include "tests/support/picture_files.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Generates a message with a title and gives the fragment of its HTML Format, which carries the
// picture; nothing when no message reached the clipboard.
std::optional<std::string> generatedFragment(const ToolSession& tool) {
    tool.setWideText(C::编辑框1, L"珊瑚绒毛毯");
    tool.push(C::按钮1);
    if (!waitForRichDocument().has_value()) return std::nullopt;
    const std::optional<ClipboardBlock> html = clipboardBlock(htmlFormat());
    if (!html.has_value()) return std::nullopt;
    return readHtmlBlock(html->text).fragment;
}

// Four blocks of colour, one of them half transparent, as a product picture saved from a page.
test::Picture productPicture() {
    test::Picture picture = {40, 30, {}};
    for (UINT y = 0; y < 30; ++y) {
        for (UINT x = 0; x < 40; ++x) {
            picture.argb.push_back(y < 15 ? (x < 20 ? 0xFFC81E1E : 0xFF1EC81E)
                                          : (x < 20 ? 0xFF1E1EC8 : 0x80000000));
        }
    }
    return picture;
}

// The same as the staging file holds it: the half-transparent black over white.
ByteBlock productPictureStaged() {
    std::vector<std::uint32_t> rgb;
    for (UINT y = 0; y < 30; ++y) {
        for (UINT x = 0; x < 40; ++x) {
            rgb.push_back(y < 15 ? (x < 20 ? 0xC81E1E : 0x1EC81E) : (x < 20 ? 0x1E1EC8 : 0x7F7F7F));
        }
    }
    return test::bmp24File(40, 30, rgb);
}

TEST_F(StartedTool, PasteTakesAPictureFileCopiedInExplorer) {
    const std::wstring file = tool.folder().widePath() + L"\\主图✨.png";
    ASSERT_TRUE(test::writeFile(file, test::pngFile(productPicture())));
    ASSERT_TRUE(test::putFilesOnClipboard({file}));

    const std::optional<std::string> staged = pasteFromClipboard(tool);

    ASSERT_TRUE(staged.has_value()) << "no staging file";
    const ByteBlock expected = productPictureStaged();
    EXPECT_TRUE(*staged == std::string(expected.begin(), expected.end()))
        << "the staging file holds " << staged->size() << " bytes, not the picture's "
        << expected.size();
    EXPECT_TRUE(eventually([&] {
        return !showsOnly(captureScreen(tool.screenRect(C::图片框1)), faceColour());
    })) << "the picture box shows no picture";
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(tool.processId()));

    // The message's HTML carries exactly the staged picture inside it.
    const std::optional<std::string> fragment = generatedFragment(tool);
    ASSERT_TRUE(fragment.has_value()) << "no message on the clipboard";
    const std::optional<std::string> png = pngInFragment(*fragment);
    ASSERT_TRUE(png.has_value()) << "no picture inside the HTML";
    const std::optional<test::DecodedPicture> shown = test::decodePicture(*png);
    const std::optional<test::DecodedPicture> stagedPixels = test::decodePicture(*staged);
    ASSERT_TRUE(shown.has_value() && stagedPixels.has_value());
    EXPECT_TRUE(shown->width == 40 && shown->height == 30 && shown->bgr == stagedPixels->bgr)
        << "the HTML's picture is not the staged one";
}

// The same picture copied as a page's picture reaches the user: as its file, from a browser
// ("PNG" beside a bitmap whose colours are premultiplied, black where the picture is
// transparent), and as such a bitmap alone. Each is staged with the same pixels, and the
// message's HTML carries exactly them.
TEST_F(StartedTool, APictureCopiedAsItsFileOrFromABrowserIsStagedAlike) {
    const test::Picture picture = productPicture();
    const ByteBlock expected = productPictureStaged();
    const std::wstring file = tool.folder().widePath() + L"\\主图.png";
    ASSERT_TRUE(test::writeFile(file, test::pngFile(picture)));
    // The browser's bitmap: 40-byte header, rows bottom first, colours times alpha.
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 40;
    header.biHeight = 30;
    header.biPlanes = 1;
    header.biBitCount = 32;
    std::string dib(reinterpret_cast<const char*>(&header), sizeof header);
    for (UINT y = 30; y-- > 0;) {
        for (UINT x = 0; x < 40; ++x) {
            const std::uint32_t argb = picture.argb[y * 40 + x];
            const std::uint32_t alpha = argb >> 24;
            for (int shift : {0, 8, 16})
                dib += static_cast<char>((argb >> shift & 0xFF) * alpha / 255);
            dib += static_cast<char>(alpha);
        }
    }
    const struct {
        const char* what;
        test::ClipboardBlocks blocks;
    } copies[] = {
        {"from a browser",
         {{RegisterClipboardFormatW(L"PNG"), test::pngFile(picture)}, {CF_DIB, dib}}},
        {"a premultiplied bitmap alone", {{CF_DIB, dib}}},
    };
    ASSERT_TRUE(test::putFilesOnClipboard({file}));
    ASSERT_EQ(pasteFromClipboard(tool), std::string(expected.begin(), expected.end()))
        << "as its file";
    for (const auto& copy : copies) {
        SCOPED_TRACE(copy.what);
        ASSERT_TRUE(test::putOnClipboard(copy.blocks));
        const std::optional<std::string> staged = pasteFromClipboard(tool);
        ASSERT_TRUE(staged.has_value());
        EXPECT_TRUE(*staged == std::string(expected.begin(), expected.end()));
        const std::optional<std::string> fragment = generatedFragment(tool);
        ASSERT_TRUE(fragment.has_value()) << "no message on the clipboard";
        const std::optional<std::string> png = pngInFragment(*fragment);
        ASSERT_TRUE(png.has_value()) << "no PNG inside the HTML";
        const std::optional<test::DecodedPicture> shown = test::decodePicture(*png);
        const std::optional<test::DecodedPicture> stagedPixels = test::decodePicture(*staged);
        ASSERT_TRUE(shown.has_value() && stagedPixels.has_value());
        EXPECT_TRUE(shown->bgr == stagedPixels->bgr) << "the HTML's picture is not the staged one";
    }
}

// A photo saved as a JPEG goes into the message's HTML as a JPEG, near the staged pixels.
TEST_F(StartedTool, APhotoFileGoesIntoTheHtmlAsAJpeg) {
    test::Picture photo = {64, 48, {}};
    for (UINT y = 0; y < 48; ++y) {
        for (UINT x = 0; x < 64; ++x)
            photo.argb.push_back(0xFF000000u | (x * 4) << 16 | (y * 5) << 8 | 0x40);
    }
    const std::wstring file = tool.folder().widePath() + L"\\照片.jpg";
    ASSERT_TRUE(test::writeFile(file, test::jpegFile(photo)));
    ASSERT_TRUE(test::putFilesOnClipboard({file}));
    const std::optional<std::string> staged = pasteFromClipboard(tool);
    ASSERT_TRUE(staged.has_value());
    const std::optional<std::string> fragment = generatedFragment(tool);
    ASSERT_TRUE(fragment.has_value()) << "no message on the clipboard";
    const std::optional<std::string> jpeg = jpegInFragment(*fragment);
    ASSERT_TRUE(jpeg.has_value()) << "no JPEG inside the HTML";
    const std::optional<test::DecodedPicture> shown = test::decodePicture(*jpeg);
    const std::optional<test::DecodedPicture> stagedPixels = test::decodePicture(*staged);
    ASSERT_TRUE(shown.has_value() && stagedPixels.has_value());
    ASSERT_EQ(shown->bgr.size(), stagedPixels->bgr.size());
    int largest = 0;
    for (size_t i = 0; i < shown->bgr.size(); ++i) {
        largest = std::max(largest, std::abs(int{shown->bgr[i]} - int{stagedPixels->bgr[i]}));
    }
    EXPECT_LE(largest, 24) << "the JPEG is as near the staged picture as its quality allows";
}

TEST_F(StartedTool, PasteOfACopiedFileThatIsNoPictureSaysSoAndKeepsThePicture) {
    ASSERT_TRUE(pastePicture(tool, monochromeBitmap(20, 20)));
    ASSERT_TRUE(tool.pictureWorkEnded());
    const std::optional<std::string> before = readWholeFile(tool.folder().stagingFile());
    const std::wstring file = tool.folder().widePath() + L"\\说明.txt";
    ASSERT_TRUE(test::writeFile(file, "not a picture"));
    ASSERT_TRUE(test::putFilesOnClipboard({file}));

    tool.push(C::按钮3);

    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "a copied file that is no picture must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"这个文件不是图片，或者这台电脑打不开这种图片：" + utf8FromWide(file).bytes());
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_EQ(readWholeFile(tool.folder().stagingFile()), before) << "the staging file changed";
    EXPECT_FALSE(showsOnly(captureScreen(tool.screenRect(C::图片框1)), faceColour()))
        << "the picture shown before is gone";
}

}  // namespace
}  // namespace cp::e2e
