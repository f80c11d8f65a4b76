// The message on the clipboard and the staging file it names. QQ reads the file when the user
// pastes, so the file never gets another picture while the tool's message is still on the
// clipboard: the message is taken off first, and the read-out box says so. A clipboard that has
// moved on is left alone; clear keeps the message and its file; closing takes the message off
// before the file goes. Another program reads the clipboard, as QQ would.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"
#include "app/window_menu.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "desktop.h"
#include "held_work.h"
#include "platform/text_conversion.h"
#include "share_text.h"
#include "staging_watch.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/peer_process.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// The picture the message is made with, and the one that comes after it.
const test::Picture kFirst = {
    3, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000}};
const test::Picture kNext = {2, 2, {0xFFFFFF00, 0xFFFFFF00, 0xFF00FFFF, 0xFF00FFFF}};

// A card's item picture: at least 200 x 200, as the fill takes it from a page; yellow above,
// cyan below.
test::Picture cardPicture() {
    test::Picture picture{200, 200, std::vector<std::uint32_t>(200 * 200, 0xFFFFFF00)};
    std::fill(picture.argb.begin() + 200 * 100, picture.argb.end(), 0xFF00FFFF);
    return picture;
}

const std::string kWithdrawn = u8"图片换了，剪贴板上的上一条消息已撤下，请重新点生成。";

std::string base64Of(const std::string& bytes) {
    std::string out;
    appendBase64(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return out;
}

std::vector<std::string> namesOf(const std::vector<test::SeenFormat>& formats) {
    std::vector<std::string> names;
    for (const test::SeenFormat& format : formats) names.push_back(format.name);
    return names;
}

class MessageAndItsFile : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
        ASSERT_TRUE(test::writeFile(first, test::pngFile(kFirst)));
        ASSERT_TRUE(test::writeFile(next, test::pngFile(kNext)));
    }
    void TearDown() override { gate.letGo(); }

    std::wstring stagingPath() const { return folder.file(L"待发图片.bmp"); }
    // Read once the work has ended: the tool writes the file without sharing.
    std::optional<std::string> staged() const { return readWholeFile(stagingPath()); }
    std::string readOut() const {
        return utf8FromWide(wideWindowText(tool.control(C::编辑框9))).bytes();
    }
    void press(ControlId button) const {
        ASSERT_TRUE(sendAndWait(tool.control(button), BM_CLICK, 0, 0).has_value());
    }
    void setTitle(const std::string& utf8) const {
        const std::wstring text = wideFromUtf8(Utf8Text(utf8));
        sendAndWait(tool.control(C::编辑框1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()),
                    TextCalls::wide);
    }
    // What a program pasting now finds, read by another program.
    static std::vector<std::string> offered() {
        const std::optional<std::vector<test::SeenFormat>> seen =
            test::clipboardSeenByAnotherProgram();
        EXPECT_TRUE(seen.has_value()) << "the other program could not read the clipboard";
        return seen ? namesOf(*seen) : std::vector<std::string>{"(unread)"};
    }

    // The first picture shown and staged, a title typed and the message generated: on the
    // clipboard, its documents naming the staging file.
    void generateWithTheFirstPicture() {
        tool.drop({first});
        ASSERT_TRUE(tool.pictureWorkEnded());
        ASSERT_EQ(staged(), test::stagedBmpOf(kFirst));
        setTitle(u8"珊瑚绒毛毯");
        press(C::按钮1);
        ASSERT_TRUE(tool.handledEverythingPosted());
        const std::optional<ClipboardBlock> document = clipboardBlock(unicodeRichFormat());
        ASSERT_TRUE(document.has_value()) << "the message was not placed";
        ASSERT_NE(document->text.find(u8"待发图片.bmp"), std::string::npos)
            << "the message names no picture";
        ASSERT_EQ(offered(), test::messageFormatNames());
    }

    // Brings the next picture and watches the file and the clipboard until the file has
    // changed; then waits for the work's end.
    void bringWatching(const std::function<void()>& bring) {
        StagingWatch watch(stagingPath());
        bring();
        const bool changed = eventually(
            [&] {
                watch.look();
                return watch.fileChanged();
            },
            kWorkPatience);
        ASSERT_TRUE(changed) << "the staging file never got the next picture";
        EXPECT_FALSE(watch.offeredWithTheNewFile())
            << "the clipboard offered the old message while the file held the next picture";
        ASSERT_TRUE(tool.pictureWorkEnded());
    }

    // A card copied from a page, its item picture inside the HTML.
    static bool copyCard() {
        return test::putCardOnClipboard(
            kShareText,
            "<img src=\"data:image/png;base64," + base64Of(test::pngFile(cardPicture())) + "\">");
    }
    // Ctrl+Shift+V, as the window menu's item sends it.
    void fill() const {
        ASSERT_TRUE(PostMessageW(tool.window(), WM_SYSCOMMAND, kFillFromClipboardCommand, 0));
        ASSERT_TRUE(tool.handledEverythingPosted());
    }

    const test::TemporaryFolder folder{L"couponpaste withdrawn " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    const std::wstring first = folder.file(L"主图.png");
    const std::wstring next = folder.file(L"另一张.png");
    HeldWork gate;
    const WindowInThisProcess tool{folder.path(), WorkSeams{&gate}};
};

struct Arrival {
    const char* what;
    std::function<void()> bring;
};

TEST_F(MessageAndItsFile, ANewPictureTakesTheMessageOffBeforeTheFileChanges) {
    // A page's picture is taken at an item picture's size, never a spacer's.
    const test::Picture next = cardPicture();
    const std::string png = test::pngFile(next);
    const std::wstring nextFile = folder.file(L"下一张.png");
    ASSERT_TRUE(test::writeFile(nextFile, png));
    const Arrival arrivals[] = {
        {"a file dropped", [this, &nextFile] { tool.drop({nextFile}); }},
        {"a file dragged from Explorer",
         [this, &nextFile] {
             tool.dragAndDrop(
                 test::dataObjectOffering({{CF_HDROP, test::fileDropList({nextFile})}}).get());
         }},
        {"a browser's picture, a file held in memory",
         [this, &png] {
             tool.dragAndDrop(
                 test::dataObjectOffering({{test::registeredFormat(L"FileGroupDescriptorW"),
                                            test::fileGroupDescriptor({L"O1CN01主图.png"})},
                                           {test::registeredFormat(L"FileContents"), png,
                                            test::DragOffer::Medium::global, 0}})
                     .get());
         }},
        {"a page's <img> with its picture inside",
         [this, &png] {
             tool.dragAndDrop(test::dataObjectOffering(
                                  {{test::registeredFormat(L"HTML Format"),
                                    test::browserHtmlBlock("<img src=\"data:image/png;base64," +
                                                           base64Of(png) + "\">")}})
                                  .get());
         }},
    };
    for (const Arrival& arrival : arrivals) {
        SCOPED_TRACE(arrival.what);
        ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
        ASSERT_NO_FATAL_FAILURE(bringWatching(arrival.bring));
        EXPECT_EQ(staged(), test::stagedBmpOf(next));
        EXPECT_EQ(offered(), std::vector<std::string>()) << "the old message must be gone";
        EXPECT_EQ(readOut(), kWithdrawn);
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
    }
}

TEST_F(MessageAndItsFile, AClipboardThatHasMovedOnIsLeftAloneAndNothingIsSaid) {
    ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
    const std::string preview = readOut();
    ASSERT_TRUE(putTextOnClipboard("copied by the user"));
    ASSERT_NO_FATAL_FAILURE(bringWatching([this] { tool.drop({next}); }));
    EXPECT_EQ(staged(), test::stagedBmpOf(kNext));
    EXPECT_EQ(clipboardBlock(CF_TEXT).value_or(ClipboardBlock()).text, "copied by the user");
    EXPECT_EQ(readOut(), preview);

    // A card copied from a page and filled from: its picture is taken, the card stays.
    ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
    ASSERT_TRUE(copyCard());
    ASSERT_NO_FATAL_FAILURE(bringWatching([this] { fill(); }));
    EXPECT_EQ(staged(), test::stagedBmpOf(cardPicture()));
    EXPECT_EQ(offered(), (std::vector<std::string>{"#13", "HTML Format"}));
    EXPECT_NE(readOut(), kWithdrawn);
}

TEST_F(MessageAndItsFile, ClearKeepsTheMessageAndItsFileUntilTheNextPicture) {
    ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
    press(C::按钮2);
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(offered(), test::messageFormatNames()) << "clear must keep the message";
    EXPECT_EQ(staged(), test::stagedBmpOf(kFirst)) << "and the file it names";

    ASSERT_NO_FATAL_FAILURE(bringWatching([this] { tool.drop({next}); }));
    EXPECT_EQ(offered(), std::vector<std::string>());
    EXPECT_EQ(readOut(), kWithdrawn);
}

// Another program holds the clipboard open past the tool's brief wait: the message cannot be
// taken off, so the file keeps its picture, and the user hears why.
TEST_F(MessageAndItsFile, AMessageThatCannotBeTakenOffKeepsItsFileAndSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
    {
        const test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
        ASSERT_TRUE(holder.isReady()) << "the other program could not open the clipboard";
        tool.drop({next});
        const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
        ASSERT_TRUE(box.has_value()) << "the user must hear why the picture stayed";
        EXPECT_EQ(
            utf8FromWide(box->wideText).bytes(),
            u8"剪贴板正被其他程序占用，剪贴板上的上一条消息撤不下来，图片没有换。请稍后再试。");
        EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
        ASSERT_TRUE(closeMessageBox(box->dialog));
    }
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), test::stagedBmpOf(kFirst)) << "the file must keep the message's picture";
    EXPECT_EQ(offered(), test::messageFormatNames()) << "and the message stays whole";
}

TEST_F(MessageAndItsFile, ClosingTakesTheMessageOffBeforeItsFileIsDeleted) {
    ASSERT_NO_FATAL_FAILURE(generateWithTheFirstPicture());
    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0));
    EXPECT_FALSE(staged().has_value()) << "the staging file must be deleted";
    EXPECT_EQ(offered(), std::vector<std::string>())
        << "a message naming a deleted file must not be left to paste";
}

}  // namespace
}  // namespace cp::e2e
