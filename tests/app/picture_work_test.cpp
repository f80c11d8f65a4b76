// The window while a picture is being prepared on the worker: the test holds the work at a band
// and lets it go when it has done what it checks, so nothing here depends on how fast the work
// is. The window answers throughout; a generate waits for the picture and then publishes the
// form as it stood at the press, once; clear, a new picture and closing drop the held work; a
// file that fails drops the waiting generate and says why.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "desktop.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Holds the picture work at its bands while the test says so, and keeps which job came to a
// band, in order.
class HeldWork final : public PictureWorkGate {
  public:
    // A worker still inside a band is let go and waited out: it comes back to this object.
    ~HeldWork() {
        letGo();
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait_for(hold, kPatience, [&] { return inside_ == 0; });
    }

    void beforeBand(WorkId job) override {
        std::unique_lock<std::mutex> hold(lock_);
        ++inside_;
        bands_.push_back(job);
        changed_.notify_all();
        changed_.wait(hold, [&] { return !holding_; });
        --inside_;
        changed_.notify_all();
    }

    // From now on the work waits at its next band.
    void hold() {
        const std::lock_guard<std::mutex> guard(lock_);
        holding_ = true;
    }
    void letGo() {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            holding_ = false;
        }
        changed_.notify_all();
    }

    // Waits, within the test's patience, until a band of a job after `after` has come; that
    // job's number, or 0. Jobs run one at a time in order: every earlier job has ended then.
    WorkId awaitJobAfter(WorkId after) {
        std::unique_lock<std::mutex> hold(lock_);
        WorkId found = 0;
        changed_.wait_for(hold, kWorkPatience, [&] {
            for (const WorkId job : bands_) {
                if (job > after) found = job;
            }
            return found != 0;
        });
        return found;
    }

    WorkId lastJob() const {
        const std::lock_guard<std::mutex> guard(lock_);
        return bands_.empty() ? 0 : bands_.back();
    }
    size_t bandsOf(WorkId job) const {
        const std::lock_guard<std::mutex> guard(lock_);
        return static_cast<size_t>(std::count(bands_.begin(), bands_.end(), job));
    }

  private:
    mutable std::mutex lock_;
    std::condition_variable changed_;
    std::vector<WorkId> bands_;
    bool holding_ = false;
    int inside_ = 0;
};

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

class PictureWork : public ::testing::Test {
  protected:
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

    const test::TemporaryFolder folder{L"couponpaste work " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    const std::wstring photo = folder.file(L"主图.png");
    const std::wstring otherPhoto = folder.file(L"另一张.png");
    HeldWork gate;
    WindowInThisProcess tool{folder.path(), &gate};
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
    EXPECT_FALSE(clipboardBlock(unicodeRichFormat()).has_value())
        << "nothing is published while the picture is held";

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
    // after any second one.
    ASSERT_NO_FATAL_FAILURE(fence());
    EXPECT_EQ(changes.changes() - before, 1) << "the clipboard changed once: one message";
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
    setBoxText(C::编辑框1, u8"珊瑚绒毛毯");
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    gate.hold();
    tool.drop({photo});
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "held before the file is opened";
    press(C::按钮1);
    ASSERT_TRUE(DeleteFileW(photo.c_str()));
    gate.letGo();

    const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(box.has_value()) << "the user must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"图片文件打不开（可能正被其他程序占用，或已被移走、删除）：" +
                  utf8FromWide(photo).bytes() + u8"\r\n消息没有生成，剪贴板保持不变。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    EXPECT_TRUE(boxText(C::编辑框9).empty()) << "no preview of a message that was not made";
    ASSERT_TRUE(closeMessageBox(box->dialog));

    ASSERT_NO_FATAL_FAILURE(fence());
    const std::optional<ClipboardBlock> text = clipboardBlock(CF_TEXT);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->text, "before generating") << "the clipboard is as it was";
    EXPECT_FALSE(clipboardBlock(richFormat()).has_value());
}

}  // namespace
}  // namespace cp::e2e
