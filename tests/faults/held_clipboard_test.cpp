// Another program keeps the clipboard open while the user pastes or generates. One that lets
// go within a moment (clipboard history, sync tools, input methods) is waited out. One that
// keeps it: the paste takes no picture and says nothing, the generate says that the message is
// not on the clipboard because another program holds it; both keep what the user typed and work
// again once the clipboard is free. While the tool stores a message, no other program gets in.
#include <gtest/gtest.h>

#include "tests/app/desktop.h"
#include "tests/app/started_tool.h"
#include "tests/app/test_pictures.h"
#include "tests/faults/fault_support.h"
#include "tests/support/peer_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Long enough for every step of a test; the peer lets go at the end of its scope.
constexpr char kHoldClipboard[] = "hold-clipboard 60000";
// The peer lets go by itself 60 ms after it took the clipboard: an action pressed once it
// holds it meets a held clipboard and must wait.
constexpr char kHoldClipboardForAMoment[] = "hold-clipboard 60";

const FormTexts kEverydayForm = {
    "珊瑚绒毛毯", "129", "39.9", "", "", "https://s.click.taobao.com/t?e=m%3D2", "领券立减90元"};

LONGLONG counterNow() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

double milliseconds(LONGLONG ticks) {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(ticks) / static_cast<double>(frequency.QuadPart);
}

// Passes only when the peer, by its own report, held the clipboard at that moment; says for
// how long it held it and how much of the hold was left then.
testing::AssertionResult heldAt(const test::PeerProcess& holder, LONGLONG moment) {
    const std::optional<test::PeerProcess::HoldSpan> span = holder.clipboardHold();
    if (!span) return testing::AssertionFailure() << "the other program reported no hold";
    const std::string figures =
        "the other program held the clipboard for " +
        std::to_string(milliseconds(span->until - span->from)) + " ms, of which " +
        std::to_string(milliseconds(span->until - moment)) + " ms were left at the press";
    if (span->from <= moment && moment < span->until) {
        return testing::AssertionSuccess() << figures;
    }
    return testing::AssertionFailure() << "the press came outside the hold: " << figures;
}

// Passes only when the peer, by its own report, had let go of the clipboard before that
// moment: an action that ended after it had to wait for the clipboard.
testing::AssertionResult letGoBefore(const test::PeerProcess& holder, LONGLONG moment) {
    const std::optional<test::PeerProcess::HoldSpan> span = holder.clipboardHold();
    if (!span) return testing::AssertionFailure() << "the other program reported no hold";
    const std::string figures = "the other program let go " +
                                std::to_string(milliseconds(moment - span->until)) +
                                " ms before the end of the action";
    if (span->until <= moment) return testing::AssertionSuccess() << figures;
    return testing::AssertionFailure()
           << "the action ended while the clipboard was held: " << figures;
}

size_t screenshotBytes(int width, int height) {
    const size_t rowBytes = (static_cast<size_t>(screenDepth()) * width + 31) / 32 * 4;
    return 54 + rowBytes * height;
}

TEST_F(StartedTool, PasteWaitsOutAProgramThatHoldsTheClipboardForAMoment) {
    ASSERT_TRUE(putBitmapOnClipboard(patternBitmap(32, 32, screenDepth())));
    {
        const test::PeerProcess holder{SystemCodePageText(kHoldClipboardForAMoment)};
        ASSERT_TRUE(holder.isReady()) << "the other program could not take the clipboard";
        const LONGLONG pressed = counterNow();
        ASSERT_TRUE(pressAndWait(tool, C::按钮3)) << "the paste did not end";
        const LONGLONG ended = counterNow();
        EXPECT_EQ(holder.exitCode(), 0u) << "the other program must have let go by itself";
        ASSERT_TRUE(heldAt(holder, pressed));
        ASSERT_TRUE(letGoBefore(holder, ended)) << "the paste must have waited for the clipboard";
    }

    // The worker writes the file after the press has returned.
    ASSERT_TRUE(tool.pictureWorkEnded()) << "the paste's work did not end";
    const std::optional<std::string> staged = readWholeFile(tool.folder().stagingFile());
    ASSERT_TRUE(staged.has_value()) << "the staging file must exist";
    EXPECT_EQ(staged->size(), screenshotBytes(32, 32)) << "the bitmap, not an empty file";
    EXPECT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }));
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(tool.processId()));
}

TEST_F(StartedTool, GenerateWaitsOutAProgramThatHoldsTheClipboardForAMoment) {
    // One preview line, so that the publish comes well within the moment: with a long form
    // the composing alone can outlast the other program's hold.
    const FormTexts titleOnly = {"珊瑚绒毛毯", "", "", "", "", "", ""};
    tool.fill(titleOnly);
    ASSERT_TRUE(putTextOnClipboard("placed on the clipboard by another program"));
    std::optional<ClipboardBlock> document;
    {
        const test::PeerProcess holder{SystemCodePageText(kHoldClipboardForAMoment)};
        ASSERT_TRUE(holder.isReady()) << "the other program could not take the clipboard";
        // Sent, not posted: the tool takes the press at once.
        const LONGLONG pressed = counterNow();
        ASSERT_TRUE(pressAndWait(tool, C::按钮1)) << "the generate did not start";
        document = waitForRichDocument();
        EXPECT_EQ(holder.exitCode(), 0u) << "the other program must have let go by itself";
        ASSERT_TRUE(heldAt(holder, pressed));
    }
    ASSERT_TRUE(document.has_value()) << "the document must reach the clipboard once it is free";
    const ReadDocument read = readRichDocument(document->text);
    EXPECT_TRUE(read.wellFormed);
    EXPECT_EQ(read.body, "\r\n珊瑚绒毛毯");
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(tool.processId())) << "a published message is no error to show";
}

TEST_F(StartedTool, PasteWhileTheClipboardIsHeldBlanksTheBoxAndEmptiesTheFile) {
    ASSERT_TRUE(pastePicture(tool, patternBitmap(64, 48, screenDepth())));
    ASSERT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }));
    ASSERT_TRUE(putBitmapOnClipboard(patternBitmap(32, 32, screenDepth())));
    tool.setText(C::编辑框1, "珊瑚绒毛毯");
    {
        const test::PeerProcess holder{SystemCodePageText(kHoldClipboard)};
        ASSERT_TRUE(holder.isReady()) << "the other program could not take the clipboard";
        DeleteFileA(tool.folder().stagingFile().c_str());

        const LONGLONG pressed = counterNow();
        ASSERT_TRUE(pressAndWait(tool, C::按钮3)) << "the paste did not end";
        const LONGLONG ended = counterNow();

        const std::optional<std::string> staged = stagedByThePaste(tool);
        ASSERT_TRUE(staged.has_value()) << "the staging file must exist";
        EXPECT_EQ(staged->size(), 0u);
        EXPECT_TRUE(eventually([&] { return pictureBoxIsBlank(tool); }));
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_FALSE(hasMessageBox(tool.processId())) << "a held clipboard is no error to show";
        EXPECT_EQ(tool.text(C::编辑框1), "珊瑚绒毛毯");
        holder.release();
        ASSERT_TRUE(heldAt(holder, pressed));
        ASSERT_TRUE(heldAt(holder, ended)) << "the hold must outlast the paste";
    }

    // Free again: the bitmap that was there all along is pasted.
    const std::optional<std::string> staged = pasteFromClipboard(tool);
    ASSERT_TRUE(staged.has_value());
    EXPECT_EQ(staged->size(), screenshotBytes(32, 32))
        << "the 32 x 32 bitmap at the display's depth";
    EXPECT_TRUE(eventually([&] { return !pictureBoxIsBlank(tool); }));
}

TEST_F(StartedTool, GenerateWhileTheClipboardIsHeldSaysTheMessageIsNotOnTheClipboard) {
    const FormTexts& form = kEverydayForm;
    tool.fill(form);
    const std::string placedBefore = "placed on the clipboard by another program";
    ASSERT_TRUE(putTextOnClipboard(placedBefore));
    const std::string preview =
        "珊瑚绒毛毯\r\n原价129元   券后39.9元\r\n优惠券下单链接：https://s.click.taobao.com/"
        "t?e=m%3D2\r\n------------------------------------\r\n领券立减90元";
    {
        const test::PeerProcess holder{SystemCodePageText(kHoldClipboard)};
        ASSERT_TRUE(holder.isReady()) << "the other program could not take the clipboard";

        const LONGLONG pressed = counterNow();
        tool.push(C::按钮1);

        const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
        const LONGLONG told = counterNow();
        ASSERT_TRUE(box.has_value()) << "a message that is not on the clipboard must be told";
        EXPECT_EQ(box->text, "消息没有放到剪贴板上：剪贴板正被其他程序占用，请稍后再点生成。");
        EXPECT_EQ(box->title, "错误提示！");
        EXPECT_EQ(box->buttonCount, 1) << "OK only";
        EXPECT_EQ(tool.text(C::编辑框9), preview);
        const FormTexts kept = readForm(tool);
        EXPECT_EQ(kept.title, form.title);
        EXPECT_EQ(kept.comboLink, form.comboLink);
        EXPECT_EQ(kept.copyText, form.copyText);
        ASSERT_TRUE(closeMessageBox(box->dialog));
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_TRUE(tool.running()) << "closing the box must not close the tool";
        holder.release();
        ASSERT_TRUE(heldAt(holder, pressed));
        ASSERT_TRUE(heldAt(holder, told)) << "the hold must have lasted until the message";
    }

    const std::optional<ClipboardBlock> text = clipboardBlock(CF_TEXT);
    ASSERT_TRUE(text.has_value()) << "the clipboard lost what it held";
    EXPECT_EQ(text->text, placedBefore);
    EXPECT_FALSE(clipboardBlock(richFormat()).has_value()) << "nothing may have been published";

    // Free again: the next generate publishes, and says nothing.
    ASSERT_TRUE(pressAndWait(tool, C::按钮1));
    const std::optional<ClipboardBlock> document = waitForRichDocument();
    ASSERT_TRUE(document.has_value()) << "a later generate must publish";
    const ReadDocument read = readRichDocument(document->text);
    EXPECT_TRUE(read.wellFormed);
    EXPECT_EQ(read.body, bodyWithoutSeparateLinks(form));
    EXPECT_EQ(tool.text(C::编辑框9), preview);
    EXPECT_FALSE(hasMessageBox(tool.processId()));
}

// Another program that tries to open the clipboard at the moment the tool empties it to store
// the message (Windows tells the clipboard's owner then) is kept out: the tool opens the
// clipboard for its window, so nothing can cut into its store, and the whole message goes out,
// owned by the tool's window.
TEST_F(StartedTool, GenerateKeepsAnotherProgramOutOfTheClipboardWhileItStoresTheMessage) {
    const FormTexts titleOnly = {"珊瑚绒毛毯", "", "", "", "", "", ""};
    tool.fill(titleOnly);
    {
        const test::PeerProcess other(
            SystemCodePageText("cut-in \"placed by another program\" 60000"));
        ASSERT_TRUE(other.isReady()) << "the other program could not place its text";

        ASSERT_TRUE(pressAndWait(tool, C::按钮1)) << "the generate did not end";

        EXPECT_EQ(other.exitCode(), test::PeerProcess::kKeptOut)
            << "the other program must have tried to open the clipboard while the tool stored "
               "the message, and been kept out (exit code 0: it got in; 1: it never tried)";
    }
    const std::optional<ClipboardBlock> document = waitForRichDocument();
    ASSERT_TRUE(document.has_value()) << "the whole message must reach the clipboard";
    EXPECT_EQ(readRichDocument(document->text).body, "\r\n珊瑚绒毛毯");
    EXPECT_EQ(clipboardFormats(),
              (std::vector<UINT>{unicodeRichFormat(), richFormat(), htmlFormat()}));
    EXPECT_EQ(GetClipboardOwner(), tool.window()) << "the tool's window owns the message";
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(tool.processId()));
}

}  // namespace
}  // namespace cp::e2e
