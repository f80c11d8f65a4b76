// The window while a picture or a message is being prepared on the worker: the test holds the
// work at a band and lets it go when it has done what it checks, so nothing here depends on how
// fast the work is. The window answers throughout; a generate empties the clipboard at once,
// waits for the picture and then publishes the form as it stood at the press, once; clear, a new
// picture and closing drop the held work; a file that fails drops the waiting generate and says
// why; a message whose blocks are being made lands whole, whatever the window does meanwhile,
// and before the window goes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"
#include "app/window_menu.h"
#include "desktop.h"
#include "expected_documents.h"
#include "held_work.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/peer_process.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Two blocks of colour, left and right.
const test::Picture kPhoto = {
    6,
    2,
    {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000,
     0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}};
const test::Picture kOtherPhoto = {2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF00FF00, 0xFF00FF00}};

std::string stagedBytesOf(const test::Picture& picture) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t argb : picture.argb) rgb.push_back(argb & 0xFFFFFF);
    const std::vector<unsigned char> bmp = test::bmp24File(picture.width, picture.height, rgb);
    return std::string(bmp.begin(), bmp.end());
}

// The window built with the test's hold; messages larger than largestMessageMadeAtOnce are made
// on the worker.
class HeldWorkFixture : public ::testing::Test {
  protected:
    explicit HeldWorkFixture(std::size_t largestMessageMadeAtOnce)
        : tool{folder.path(), WorkSeams{&gate, largestMessageMadeAtOnce}} {}

    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
        ASSERT_TRUE(test::writeFile(photo, test::pngFile(kPhoto)));
        ASSERT_TRUE(test::writeFile(otherPhoto, test::pngFile(kOtherPhoto)));
    }

    std::optional<std::string> staged() const {
        return readWholeFile(folder.file(L"待发图片.bmp"));
    }
    // Read once the work has ended: the tool writes the file without sharing, so a reader that
    // holds it open then makes the write fail, as any program reading it at that moment would.
    bool stagedIs(const test::Picture& picture) const {
        return tool.pictureWorkEnded() && staged() == stagedBytesOf(picture);
    }
    std::wstring boxText(ControlId id) const { return wideWindowText(tool.control(id)); }
    void setBoxText(ControlId id, const std::string& utf8) const {
        const std::wstring text = wideFromUtf8(Utf8Text(utf8));
        sendAndWait(tool.control(id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                    TextCalls::wide);
    }
    // A press of a button, sent: it returns once the window has taken the click.
    void press(ControlId button) const {
        ASSERT_TRUE(sendAndWait(tool.control(button), BM_CLICK, 0, 0).has_value());
    }
    bool workEnded() const { return tool.pictureWorkEnded(); }
    // A picture dropped without a hold, waited for: when its work has come to a band, every job
    // given before it has ended.
    void fence() {
        const WorkId before = gate.lastJob();
        tool.drop({otherPhoto});
        ASSERT_NE(gate.awaitJobAfter(before), 0u) << "the worker never came to the next job";
        ASSERT_TRUE(stagedIs(kOtherPhoto));
        ASSERT_TRUE(workEnded());
    }

    // A test that failed in the middle of a hold lets the worker go, so that the window can end.
    void TearDown() override {
        gate.stopFailing();
        gate.letGo();
    }

    // What another program pasting now would find: nothing, or the message in each format.
    static void expectNothingPasteable() {
        const std::optional<std::vector<test::SeenFormat>> seen =
            test::clipboardSeenByAnotherProgram();
        ASSERT_TRUE(seen.has_value()) << "the other program could not read the clipboard";
        for (const test::SeenFormat& format : *seen) ADD_FAILURE() << "offered: " << format.name;
    }

    // A title typed, something else on the clipboard, a picture dropped and held before it is
    // opened, and a generate pressed that waits for it.
    void pressGenerateWhileThePictureIsHeld() {
        setBoxText(ControlId::编辑框1, u8"珊瑚绒毛毯");
        ASSERT_TRUE(putTextOnClipboard("the previous item"));
        gate.hold();
        tool.drop({photo});
        ASSERT_NE(gate.awaitJobAfter(0), 0u) << "held before the file is opened";
        press(ControlId::按钮1);
    }

    const test::TemporaryFolder folder{L"couponpaste work " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    const std::wstring photo = folder.file(L"主图.png");
    const std::wstring otherPhoto = folder.file(L"另一张.png");
    HeldWork gate;
    WindowInThisProcess tool;
};

// Messages are made at the press, as the tool makes its everyday messages: the hold is on the
// picture's work.
class PictureWork : public HeldWorkFixture {
  protected:
    PictureWork() : HeldWorkFixture(kLargestMessageMadeAtOnce) {}
};

// Every message's blocks are made on the worker, where the test holds them.
class MessageWork : public HeldWorkFixture {
  protected:
    MessageWork() : HeldWorkFixture(0) {}
};

TEST_F(PictureWork, TheWindowAnswersAndTakesTypingWhileAPictureIsHeld) {
    gate.hold();
    tool.drop({photo});
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the picture's work never began";

    // The hold lasts until the test lets go: a window that waited for the work would never
    // answer at all.
    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(tool.window(), WM_NULL, 0, 0, SMTO_NORMAL,
                                    static_cast<UINT>(kPatience.count()), &answer));
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    EXPECT_EQ(utf8FromWide(boxText(C::编辑框1)).bytes(), u8"珊瑚绒毛毯");
    EXPECT_EQ(utf8FromWide(boxText(C::图片框1)).bytes(), u8"正在准备图片 0%");
    EXPECT_FALSE(staged().has_value()) << "nothing is staged while the work is held";

    gate.letGo();
    EXPECT_TRUE(stagedIs(kPhoto));
    EXPECT_TRUE(workEnded());
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

TEST_F(PictureWork, WorkThatGoesOnShowsItsProgressAcrossThePictureBox) {
    gate.hold();
    tool.drop({photo});
    ASSERT_NE(gate.awaitJobAfter(0), 0u);
    RECT box{};
    GetWindowRect(tool.control(C::图片框1), &box);
    RECT foot = box;
    foot.top = box.bottom - 8;
    // Shown once the work has gone on for a moment: the bar, in the window colour where none
    // is done yet, across the box's foot, which is face-coloured without it.
    EXPECT_TRUE(eventually([&] { return !showsOnly(captureScreen(foot), faceColour()); }))
        << "no progress shown at the picture box's foot";

    gate.letGo();
    EXPECT_TRUE(stagedIs(kPhoto));
    EXPECT_TRUE(workEnded());
}

TEST_F(PictureWork, AGeneratePressedDuringTheHoldPublishesTheFormOfThePressOnceTheWorkIsDone) {
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    gate.hold();
    tool.drop({photo});
    ASSERT_NE(gate.awaitJobAfter(0), 0u);

    press(C::按钮1);
    EXPECT_EQ(utf8FromWide(boxText(C::编辑框9)).bytes(),
              u8"图片正在准备中，准备好后马上生成消息……");
    setBoxText(C::编辑框1, u8"按下之后才改的标题");
    // Emptied at the press: a paste now brings nothing, not what the clipboard held before.
    ASSERT_NO_FATAL_FAILURE(expectNothingPasteable());

    gate.letGo();
    ASSERT_TRUE(waitForRichDocument().has_value()) << "the generate was not carried out";
    const std::optional<ClipboardBlock> document = clipboardBlock(unicodeRichFormat());
    ASSERT_TRUE(document.has_value());
    const std::string picturePath = utf8FromWide(folder.path()).bytes() + u8"/待发图片.bmp";
    EXPECT_EQ(document->text,
              u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"1\" "
              u8"filepath=\"" +
                  picturePath +
                  u8"\" shortcut=\"\"></EditElement><EditElement type=\"0\"><![CDATA[\r\n"
                  u8"珊瑚绒毛毯]]></EditElement></QQRichEditFormat>")
        << "the form as it was at the press, with the picture dropped";
    EXPECT_EQ(utf8FromWide(boxText(C::编辑框9)).bytes(), picturePath + u8"\r\n珊瑚绒毛毯\r\n");
    const std::optional<ClipboardBlock> html = clipboardBlock(htmlFormat());
    ASSERT_TRUE(html.has_value());
    const std::optional<std::string> png = pngInFragment(readHtmlBlock(html->text).fragment);
    ASSERT_TRUE(png.has_value()) << "the HTML carries the picture inside it";
    const std::optional<test::DecodedPicture> shown = test::decodePicture(*png);
    const std::optional<test::DecodedPicture> file = test::decodePicture(stagedBytesOf(kPhoto));
    ASSERT_TRUE(shown && file);
    EXPECT_EQ(shown->bgr, file->bgr);
}

TEST_F(PictureWork, TwoPressesDuringTheHoldMakeOneMessage) {
    test::ClipboardListener changes;
    ASSERT_TRUE(changes.listening());
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    gate.hold();
    tool.drop({photo});
    ASSERT_NE(gate.awaitJobAfter(0), 0u);
    press(C::按钮1);
    press(C::按钮1);
    const int before = changes.changes();

    gate.letGo();
    ASSERT_TRUE(waitForRichDocument().has_value());
    // A publish runs on the worker; jobs run in order, so the fence's job comes after it and
    // after any second one. The fence's picture takes the message off before it is staged.
    ASSERT_NO_FATAL_FAILURE(fence());
    EXPECT_EQ(changes.changes() - before, 2)
        << "the clipboard changed twice: one message, then taken off for the new picture";
    EXPECT_EQ(utf8FromWide(boxText(C::编辑框9)).bytes(),
              u8"图片换了，剪贴板上的上一条消息已撤下，请重新点生成。");
}

TEST_F(PictureWork, ClearDropsTheHeldWork) {
    gate.hold();
    tool.drop({photo});
    const WorkId held = gate.awaitJobAfter(0);
    ASSERT_NE(held, 0u);
    press(C::按钮2);
    gate.letGo();
    ASSERT_NO_FATAL_FAILURE(fence());
    EXPECT_EQ(gate.bandsOf(held), 1u) << "the work stops at the band it was held at";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

TEST_F(PictureWork, ANewPictureDropsTheHeldWork) {
    gate.hold();
    tool.drop({photo});
    const WorkId held = gate.awaitJobAfter(0);
    ASSERT_NE(held, 0u);
    tool.drop({otherPhoto});
    ASSERT_TRUE(tool.handledEverythingPosted()) << "the window did not take the second drop";
    gate.letGo();

    EXPECT_TRUE(stagedIs(kOtherPhoto));
    EXPECT_TRUE(workEnded());
    EXPECT_EQ(gate.bandsOf(held), 1u) << "the work stops at the band it was held at";
    EXPECT_NE(gate.lastJob(), held);
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

TEST_F(PictureWork, ClosingDuringTheHoldEndsWithCodeZeroAndDeletesTheStagingFile) {
    tool.drop({photo});
    ASSERT_TRUE(stagedIs(kPhoto));
    ASSERT_TRUE(workEnded());
    gate.hold();
    const WorkId before = gate.lastJob();
    tool.drop({otherPhoto});
    ASSERT_NE(gate.awaitJobAfter(before), 0u);

    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0))
        << "the window must close while its picture work is held";
    EXPECT_FALSE(staged().has_value()) << "the staging file must be deleted";
}

TEST_F(PictureWork, AFileThatFailsAfterTheHoldDropsTheWaitingGenerateAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(pressGenerateWhileThePictureIsHeld());
    ASSERT_TRUE(DeleteFileW(photo.c_str()));
    gate.letGo();

    const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(box.has_value()) << "the user must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"图片文件打不开（可能正被其他程序占用，或已被移走、删除）：" +
                  utf8FromWide(photo).bytes() + u8"\r\n消息没有生成，剪贴板已清空。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    EXPECT_TRUE(boxText(C::编辑框9).empty()) << "no preview of a message that was not made";
    ASSERT_TRUE(closeMessageBox(box->dialog));

    ASSERT_NO_FATAL_FAILURE(fence());
    // Emptied at the press, as the notice says: nothing of what it held before.
    EXPECT_FALSE(clipboardBlock(CF_TEXT).has_value());
    EXPECT_FALSE(clipboardBlock(richFormat()).has_value());
}

TEST_F(PictureWork, ClosingDropsAGenerateWaitingForItsPictureAndLeavesTheClipboardEmpty) {
    ASSERT_NO_FATAL_FAILURE(pressGenerateWhileThePictureIsHeld());

    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0))
        << "a close never waits for a picture";
    gate.letGo();
    EXPECT_TRUE(tool.ended(kPatience));
    ASSERT_NO_FATAL_FAILURE(expectNothingPasteable());
    EXPECT_FALSE(staged().has_value()) << "the staging file must be deleted";
}

// The job finds no memory at its band, and none for any report it would make: it still ends, the
// waiting generate is dropped with its notice, and the window closes at once.
TEST_F(PictureWork, AJobWithNoMemoryEvenToReportStillEnds) {
    ASSERT_NO_FATAL_FAILURE(pressGenerateWhileThePictureIsHeld());
    gate.failFromNowOn();
    gate.letGo();

    const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(box.has_value()) << "the user must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"图片没有取到，请再粘贴一次。\r\n消息没有生成，剪贴板已清空。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    gate.stopFailing();
    ASSERT_TRUE(workEnded()) << "the picture's work still shows";
    ASSERT_NO_FATAL_FAILURE(expectNothingPasteable());

    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0));
    EXPECT_TRUE(tool.ended(kPatience)) << "nothing is left for the end to wait for";
}

TEST_F(MessageWork, APressEmptiesTheClipboardAtOnceAndShowsThePreviewOnceTheMessageIsPlaced) {
    setBoxText(C::编辑框1, u8"上一个商品");
    press(C::按钮1);
    ASSERT_TRUE(waitForRichDocument().has_value()) << "the previous item's message";
    ASSERT_TRUE(eventually(
        [&] { return utf8FromWide(boxText(C::编辑框9)).bytes() == u8"上一个商品\r\n"; }));

    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    gate.hold();
    const WorkId before = gate.lastJob();
    press(C::按钮1);
    ASSERT_NE(gate.awaitJobAfter(before), 0u) << "the message's blocks were not made on the worker";
    ASSERT_NO_FATAL_FAILURE(expectNothingPasteable());
    EXPECT_EQ(utf8FromWide(boxText(C::编辑框9)).bytes(),
              u8"消息正在准备中，完成后会自动放入剪贴板……")
        << "no preview before the message is on the clipboard";

    gate.letGo();
    ASSERT_TRUE(waitForRichDocument().has_value());
    EXPECT_EQ(clipboardBlock(richFormat())->text, richDocument(textElement("\r\n珊瑚绒毛毯")));
    EXPECT_TRUE(eventually(
        [&] { return utf8FromWide(boxText(C::编辑框9)).bytes() == u8"珊瑚绒毛毯\r\n"; }));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// The window reads the clipboard for a paste and a fill while the message's blocks are made; only
// its own thread opens the clipboard, so the message lands whole, as another program reads it.
TEST_F(MessageWork, APasteAndAFillWhileTheMessageIsMadeLeaveItWhole) {
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯🔥");
    gate.hold();
    press(C::按钮1);
    ASSERT_NE(gate.awaitJobAfter(0), 0u);
    press(C::按钮3);
    ASSERT_TRUE(PostMessageW(tool.window(), WM_SYSCOMMAND, kFillFromClipboardCommand, 0));
    const std::optional<MessageBoxView> nothingToFill = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(nothingToFill.has_value()) << "the fill finds no text on the emptied clipboard";
    ASSERT_TRUE(closeMessageBox(nothingToFill->dialog));
    ASSERT_TRUE(tool.handledEverythingPosted());

    gate.letGo();
    ASSERT_TRUE(waitForRichDocument().has_value());
    const std::optional<std::vector<test::SeenFormat>> seen = test::clipboardSeenByAnotherProgram();
    ASSERT_TRUE(seen.has_value());
    ASSERT_EQ(seen->size(), 4u);
    const std::string unicode =
        u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA["
        u8"\r\n珊瑚绒毛毯🔥]]></EditElement></QQRichEditFormat>";
    EXPECT_EQ((*seen)[0].name, "QQ_Unicode_RichEdit_Format");
    EXPECT_EQ((*seen)[0].bytes.substr(0, unicode.size() + 1), unicode + '\0');
    // GBK lacks the emoji: each half of its UTF-16 pair is a "?".
    const std::string gbk = richDocument(textElement("\r\n珊瑚绒毛毯??"));
    EXPECT_EQ((*seen)[1].name, "QQ_RichEdit_Format");
    EXPECT_EQ((*seen)[1].bytes.substr(0, gbk.size() + 1), gbk + '\0');
    EXPECT_EQ((*seen)[2].name, "HTML Format");
    const std::string html = (*seen)[2].bytes.substr(0, (*seen)[2].bytes.find('\0'));
    const std::string fragment = u8"<br>珊瑚绒毛毯🔥";
    EXPECT_EQ(readHtmlBlock(html).fragment, fragment);
    const std::wstring text = L"珊瑚绒毛毯🔥";
    EXPECT_EQ((*seen)[3].name, test::messageFormatNames()[3]);
    EXPECT_EQ((*seen)[3].bytes.substr(0, (text.size() + 1) * sizeof(wchar_t)),
              std::string(reinterpret_cast<const char*>(text.c_str()),
                          (text.size() + 1) * sizeof(wchar_t)));
}

TEST_F(MessageWork, AGenerateThenACloseAtOncePlacesTheMessageBeforeTheWindowGoes) {
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    ASSERT_TRUE(putTextOnClipboard("the previous item"));
    gate.hold();
    press(C::按钮1);
    ASSERT_NE(gate.awaitJobAfter(0), 0u);
    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    ASSERT_TRUE(tool.handledEverythingPosted()) << "the window must go on answering";
    EXPECT_FALSE(tool.exitCode(0ms).has_value()) << "the window went before its message";

    gate.letGo();
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0));
    EXPECT_TRUE(tool.ended(kPatience));
    const std::optional<std::vector<test::SeenFormat>> seen = test::clipboardSeenByAnotherProgram();
    ASSERT_TRUE(seen.has_value());
    std::vector<std::string> names;
    for (const test::SeenFormat& format : *seen) names.push_back(format.name);
    EXPECT_EQ(names, test::messageFormatNames())
        << "the message the user pressed for, whole, after the tool has gone";
    const std::string gbk = richDocument(textElement("\r\n珊瑚绒毛毯"));
    ASSERT_EQ(seen->size(), 4u);
    EXPECT_EQ((*seen)[1].bytes.substr(0, gbk.size() + 1), gbk + '\0');
    EXPECT_FALSE(staged().has_value()) << "the staging file must be deleted";
}

// A close waits first for the message being made and then for the worker, within one bound
// counted from the moment the end was first asked for: once that bound has run out, the end
// waits for nothing, though the worker is held inside a picture, and a later ask does not
// give it more time.
TEST(WorkerEnd, AnEndWhoseBoundHasRunOutWaitsForTheWorkerNoMore) {
    HeldWork gate;
    const test::TemporaryFolder folder(L"couponpaste-end-" +
                                       std::to_wstring(GetCurrentProcessId()));
    ASSERT_TRUE(folder.made());
    auto worker = std::make_unique<Worker>(folder.file(L"staged.bmp"), &gate);
    ASSERT_TRUE(worker->start());
    gate.hold();
    const std::string png = test::pngFile({2, 2, {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0}});
    worker->give(job::StageCopiedPng{ByteBlock(png.begin(), png.end())});
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the picture's work never began";

    worker->endWithin(0);
    worker->endWithin(Worker::kLongestWaitAtTheEndMs);
    std::atomic<bool> ended{false};
    std::thread ending([&] {
        worker.reset();
        ended = true;
    });
    const bool endedWhileHeld = eventually([&] { return ended.load(); });
    gate.letGo();
    ending.join();
    EXPECT_TRUE(endedWhileHeld) << "the end waited for the held worker past its bound";
}

}  // namespace
}  // namespace cp::e2e
