// Memory running out in the tool. Wine cannot hand a bitmap larger than a 32-bit process's
// address space over the clipboard at all (it makes two copies of it in the process that takes
// it), so the nearest real case takes the memory away instead: another program reserves the
// tool's free address space, and what then needs a block of a megabyte or more finds none.
// - A bitmap with no room for its bytes: the box is blank, the file empty, nothing is said, the
//   form is kept, and with its memory back the same bitmap pastes.
// - A picture file with no room to be read: the user is told, the picture shown and the
//   staging file stay.
// - A generate with no room for its message: the user is told, the clipboard is as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"
#include "tests/app/desktop.h"
#include "tests/app/started_tool.h"
#include "tests/app/test_pictures.h"
#include "tests/faults/fault_support.h"
#include "tests/support/address_space.h"
#include "tests/support/picture_files.h"

namespace cp::e2e {
namespace {

using C = ControlId;

class WithoutMemory : public StartedTool {
  protected:
    void SetUp() override {
        if (sizeof(void*) != 4) {
            GTEST_SKIP() << "the 128 TiB of a 64-bit process cannot be used up from outside; "
                            "the 32-bit build runs this";
        }
        StartedTool::SetUp();
    }
};

TEST_F(WithoutMemory, APictureWithoutMemoryToConvertItLeavesTheBoxBlankAndTheToolWorking) {
    constexpr int kWidth = 1920;
    constexpr int kHeight = 1080;
    const size_t fileSize =
        54 + (static_cast<size_t>(screenDepth()) * kWidth + 31) / 32 * 4 * kHeight;
    // Pasted once, so the tool already holds the clipboard's copy of the bitmap.
    ASSERT_TRUE(pastePicture(tool, patternBitmap(kWidth, kHeight, screenDepth())));
    ASSERT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }));
    tool.setText(C::编辑框1, "珊瑚绒毛毯");
    {
        const test::AddressSpaceFiller filler(tool.processId());
        ASSERT_TRUE(filler.tookAny()) << "could not reach the tool's memory";
        DeleteFileA(tool.folder().stagingFile().c_str());

        ASSERT_TRUE(pressAndWait(tool, C::按钮3)) << "the paste did not end";

        const std::optional<std::string> staged = stagedByThePaste(tool);
        ASSERT_TRUE(staged.has_value()) << "the staging file must exist";
        EXPECT_EQ(staged->size(), 0u);
        EXPECT_TRUE(eventually([&] { return pictureBoxIsBlank(tool); }));
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_TRUE(tool.running());
        EXPECT_FALSE(hasMessageBox(tool.processId()));
        EXPECT_EQ(tool.text(C::编辑框1), "珊瑚绒毛毯");
    }

    const std::optional<std::string> staged = pasteFromClipboard(tool);
    ASSERT_TRUE(staged.has_value());
    EXPECT_EQ(staged->size(), fileSize) << "with its memory back the same bitmap pastes";
    EXPECT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }));
}

// A photo of noise: a file of megabytes, which the tool reads whole before it decodes it.
test::Picture noisePhoto(std::uint32_t width, std::uint32_t height) {
    test::Picture photo{width, height, {}};
    std::uint32_t seed = 12345;
    for (std::uint32_t i = 0; i < width * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        photo.argb.push_back(0xFF000000u | (seed >> 8));
    }
    return photo;
}

TEST_F(WithoutMemory, APictureFileWithoutMemoryToReadItIsToldAndThePictureShownStays) {
    ASSERT_TRUE(pastePicture(tool, patternBitmap(64, 48, screenDepth())));
    const std::optional<std::string> shown = readWholeFile(tool.folder().stagingFile());
    ASSERT_TRUE(shown.has_value());
    const std::wstring photo = tool.folder().widePath() + L"\\主图.png";
    ASSERT_TRUE(test::writeFile(photo, test::pngFile(noisePhoto(1200, 900))));
    ASSERT_TRUE(test::putFilesOnClipboard({photo}));
    {
        const test::AddressSpaceFiller filler(tool.processId());
        ASSERT_TRUE(filler.tookAny()) << "could not reach the tool's memory";
        tool.push(C::按钮3);

        const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
        ASSERT_TRUE(box.has_value()) << "a picture not taken must be told";
        EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
                  u8"内存不足，图片没有取到：" + utf8FromWide(photo).bytes());
        EXPECT_EQ(box->title, "错误提示！");
        ASSERT_TRUE(closeMessageBox(box->dialog));
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_TRUE(tool.running());
        EXPECT_EQ(readWholeFile(tool.folder().stagingFile()), shown) << "the staging file stays";
        EXPECT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }))
            << "the picture shown stays";
    }

    const std::optional<std::string> staged = pasteFromClipboard(tool);
    ASSERT_TRUE(staged.has_value());
    EXPECT_EQ(staged->size(), 54u + 3600u * 900u) << "with its memory back the photo is taken";
}

TEST_F(WithoutMemory, AGenerateWithoutMemoryForItsMessageIsToldAndTheClipboardStays) {
    // Copy text of 640 KiB, in lines: reading the form alone needs a block of 1.25 MiB.
    std::string copyText;
    while (copyText.size() < (640u << 10)) copyText += std::string(62, 'x') + "\r\n";
    tool.setText(C::编辑框1, "珊瑚绒毛毯");
    ASSERT_TRUE(tool.setWideText(C::编辑框7, std::wstring(copyText.begin(), copyText.end())));
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    {
        const test::AddressSpaceFiller filler(tool.processId());
        ASSERT_TRUE(filler.tookAny()) << "could not reach the tool's memory";
        tool.push(C::按钮1);

        const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
        ASSERT_TRUE(box.has_value()) << "a message not made must be told";
        EXPECT_EQ(box->text, "内存不足，消息没有生成，剪贴板保持不变。");
        EXPECT_EQ(box->title, "错误提示！");
        ASSERT_TRUE(closeMessageBox(box->dialog));
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_TRUE(tool.running());
        const std::optional<ClipboardBlock> text = clipboardBlock(CF_TEXT);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(text->text, "before generating") << "the clipboard is as it was";
        EXPECT_EQ(tool.text(C::编辑框1), "珊瑚绒毛毯");
    }

    // With its memory back the same form goes out.
    ASSERT_TRUE(putTextOnClipboard("before the second generate"));
    tool.push(C::按钮1);
    const std::optional<ClipboardBlock> document = waitForRichDocument();
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(readRichDocument(document->text).body,
              "\r\n珊瑚绒毛毯\r\n------------------------------------\r\n" + copyText);
}

}  // namespace
}  // namespace cp::e2e
