// The paste-picture button: the bitmap from the clipboard in the picture box and in the
// staging file, a paste without a bitmap, and clear.
#include <gtest/gtest.h>

#include <functional>

#include "expected_documents.h"
#include "started_tool.h"
#include "test_pictures.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Reads a little-endian unsigned integer of the given width starting at byte offset at, walking
// from the last byte down so that it ends up most significant; for example the bytes 36 00 00 00
// at offset 2 give 54. The caller must keep at + bytes within the string.
unsigned long field(const std::string& bmp, size_t at, int bytes) {
    unsigned long value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bmp[at + i]);
    return value;
}

// One case of the paste test: a label for the trace and a maker that gets the session, which the
// screenshot case needs for the tool's window.
struct Picture {
    const char* what;
    std::function<win::GdiObject(const ToolSession&)> make;
};

TEST_F(StartedTool, PastedPictureIsShownAndStagedAsItsBmpFile) {
    const Picture pictures[] = {
        {"a screenshot of the tool's own window",
         [](const ToolSession& t) {
             RECT frame{};
             GetWindowRect(t.window(), &frame);
             return screenshotBitmap(frame);
         }},
        {"1 bit, rows padded to whole words, with the black and white colour table",
         [](const ToolSession&) { return monochromeBitmap(13, 7); }},
        {"the display's depth, an odd size",
         [](const ToolSession&) { return patternBitmap(37, 23, screenDepth()); }},
    };
    const auto pictureBox = [&] { return captureScreen(tool.screenRect(C::图片框1)); };
    for (const Picture& picture : pictures) {
        SCOPED_TRACE(picture.what);
        win::GdiObject bitmap = picture.make(tool);
        ASSERT_TRUE(bitmap);
        // The expected file is built while the bitmap is still held here, because the move onto
        // the clipboard below leaves this handle empty.
        const std::string expected = bmpFileFor(static_cast<HBITMAP>(bitmap.get()));
        ASSERT_FALSE(expected.empty());

        ASSERT_TRUE(putBitmapOnClipboard(std::move(bitmap)));
        const std::optional<std::string> staged = pasteFromClipboard(tool);
        ASSERT_TRUE(staged.has_value()) << "no staging file";
        // Equal sizes come first so that the header fields read below lie inside both strings; the
        // offsets are those of the file and info headers: 2 size, 10 pixel offset, 18 width, 22
        // height, 28 depth.
        ASSERT_EQ(staged->size(), expected.size());
        EXPECT_EQ(staged->substr(0, 2), "BM");
        EXPECT_EQ(field(*staged, 2, 4), staged->size()) << "bfSize";
        EXPECT_EQ(field(*staged, 10, 4), field(expected, 10, 4)) << "bfOffBits";
        EXPECT_EQ(field(*staged, 18, 4), field(expected, 18, 4)) << "biWidth";
        EXPECT_EQ(field(*staged, 22, 4), field(expected, 22, 4)) << "biHeight";
        EXPECT_EQ(field(*staged, 28, 2), field(expected, 28, 2)) << "biBitCount";
        EXPECT_TRUE(withoutAlpha(*staged) == withoutAlpha(expected)) << "the bytes differ";
        // The box repaints after the paste, so the check retries until some pixel differs from the
        // face colour, which is what a blank box shows.
        EXPECT_TRUE(eventually([&] { return !showsOnly(pictureBox(), faceColour()); }))
            << "the picture box shows no picture";
    }
}

struct NoPicture {
    const char* what;
    std::function<bool()> putOnClipboard;
};

TEST_F(StartedTool, PasteWithoutAPictureToTakeBlanksTheBoxAndEmptiesTheFile) {
    const NoPicture cases[] = {
        {"only text", [] { return putTextOnClipboard("only text, no picture"); }},
        {"a bitmap of another depth than the display's, which cannot be drawn from",
         [] { return putBitmapOnClipboard(patternBitmap(20, 20, screenDepth() == 24 ? 32 : 24)); }},
    };
    const auto pictureBox = [&] { return captureScreen(tool.screenRect(C::图片框1)); };
    for (const NoPicture& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a picture that is shown, so that the blanking that follows can be
        // seen.
        ASSERT_TRUE(pastePicture(tool, monochromeBitmap(20, 20)));
        ASSERT_TRUE(eventually([&] { return !showsOnly(pictureBox(), faceColour()); }));

        ASSERT_TRUE(c.putOnClipboard());
        const std::optional<std::string> staged = pasteFromClipboard(tool);

        ASSERT_TRUE(staged.has_value()) << "the staging file must exist";
        // The staging file is still there but holds zero bytes.
        EXPECT_EQ(staged->size(), 0u);
        EXPECT_TRUE(eventually([&] { return showsOnly(pictureBox(), faceColour()); }));

        // The generated document holds only the text element, with no picture element, so the
        // emptied file is not named.
        tool.setText(C::编辑框1, "珊瑚绒毛毯");
        tool.push(C::按钮1);
        const std::optional<ClipboardBlock> document = waitForRichDocument();
        ASSERT_TRUE(document.has_value());
        EXPECT_EQ(document->text, richDocument(textElement("\r\n珊瑚绒毛毯")));
        EXPECT_TRUE(eventually([&] { return tool.text(C::编辑框9) == "珊瑚绒毛毯\r\n"; }));
    }
}

TEST_F(StartedTool, ClearBlanksThePictureButKeepsTheStagingFile) {
    const auto pictureBox = [&] { return captureScreen(tool.screenRect(C::图片框1)); };
    ASSERT_TRUE(pastePicture(tool, monochromeBitmap(50, 40)));
    ASSERT_TRUE(eventually([&] { return !showsOnly(pictureBox(), faceColour()); }));
    // Waiting for the picture work to end before the read makes the bytes compared after the clear
    // the final ones.
    ASSERT_TRUE(tool.pictureWorkEnded());
    const std::optional<std::string> staged = readWholeFile(tool.folder().stagingFile());

    tool.push(C::按钮2);

    EXPECT_TRUE(eventually([&] { return showsOnly(pictureBox(), faceColour()); }));
    EXPECT_EQ(readWholeFile(tool.folder().stagingFile()), staged);

    ASSERT_TRUE(putTextOnClipboard("before generating"));
    tool.setText(C::编辑框1, "珊瑚绒毛毯");
    tool.push(C::按钮1);
    const std::optional<ClipboardBlock> document = waitForRichDocument();
    ASSERT_TRUE(document.has_value());
    // Clearing does not touch the staging file, yet the document must still leave the picture out.
    EXPECT_EQ(document->text, richDocument(textElement("\r\n珊瑚绒毛毯")))
        << "a cleared picture must not be named";
}

// In GBK the second byte of "礬" (B5 5C) is a backslash: the folder's name must not be cut
// there, or the picture would be written beside the folder and the document would name it so.
TEST(RunFolderWithAChineseName, KeepsThePictureInThatFolderAndNamesItSo) {
    // The session runs from a folder named "礬", whose GBK trail byte is a backslash.
    ToolSession tool(L"礬");
    ASSERT_TRUE(tool.start()) << tool.whyNotStarted();
    ASSERT_TRUE(pastePicture(tool, monochromeBitmap(16, 16))) << "no picture in the folder";

    tool.setText(C::编辑框1, "珊瑚绒毛毯");
    tool.push(C::按钮1);
    const std::optional<ClipboardBlock> document = waitForRichDocument();
    ASSERT_TRUE(document.has_value());
    // The picture element names the staging file inside that folder, joined with a forward slash.
    EXPECT_EQ(document->text, richDocument(imageElement(tool.folder().path() + "/待发图片.bmp") +
                                           textElement("\r\n珊瑚绒毛毯")));

    // After a clean close with exit code 0 the staging file is gone.
    ASSERT_TRUE(PostMessageA(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(), std::optional<DWORD>(0));
    EXPECT_FALSE(fileExists(tool.folder().stagingFile()));
}

}  // namespace
}  // namespace cp::e2e
