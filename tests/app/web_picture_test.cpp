// A product card copied from a page fills the form and brings its picture, and a picture's
// address dropped or pasted alone is downloaded: the window built in the test's own process (as
// the drop and picture work tests build it), its pictures on real servers on the loopback
// address that run beside the program (tests/support/run_with_web_servers.sh). Each case: the
// staged pixels, or the notice with the picture shown kept, and the filled boxes whatever the
// picture's fate. A slow server shows the time limit, and that a clear, a new picture and
// closing stop a download at once; the worker's hold shows a download stopped before it asks.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "app/control_table.h"
#include "app/main_window.h"
#include "app/window_menu.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "desktop.h"
#include "held_work.h"
#include "platform/picture/web_download.h"
#include "platform/text_conversion.h"
#include "share_text.h"
#include "staging_watch.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/loopback_web.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// The program trusts the test authority while it runs, from before its first secure connection
// (the system reads its roots once): the servers it vouches for show redirects from https.
class TrustTheTestAuthority final : public ::testing::Environment {
  public:
    void SetUp() override {
        const test::LoopbackWeb web;
        if (web.running()) trust_ = std::make_unique<test::TrustedTestAuthority>(web.authority());
    }
    void TearDown() override { trust_.reset(); }

  private:
    std::unique_ptr<test::TrustedTestAuthority> trust_;
};
[[maybe_unused]] ::testing::Environment* const kTrust =
    ::testing::AddGlobalTestEnvironment(new TrustTheTestAuthority);

// The seven boxes the share text fills, 编辑框1 to 编辑框7; a card copied from the platform's
// page gives the text beside its HTML.
using Boxes = std::array<std::string, 7>;
const Boxes kFilled = {u8"集木优品…面巾纸 【包邮】",
                       "54.90",
                       "39.90",
                       "",
                       "",
                       "https://m.tb.cn/h.VjIsNQI",
                       u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看"};

// The item's picture, as large as a card's picture must be (200 x 200 at least) where the page
// holds its bytes: red on the left, blue on the right.
const test::Picture kItem = test::halves(200);
// The pictures shown before: the item's must replace them, or they must stay.
const test::Picture kShownBefore = {2, 2, {0xFF00FFFF, 0xFF00FFFF, 0xFF000000, 0xFF000000}};
const test::Picture kAnother = {2, 1, {0xFF808080, 0xFFFFFFFF}};

const std::string kErrorTitle = u8"错误提示！";
const std::string kShownStays = u8"图片框里的图片保持不变。";

std::string base64Of(const std::string& bytes) {
    std::string out;
    appendBase64(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return out;
}

class HtmlPictureCopy : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(web.running()) << "start the program with run_with_web_servers.sh";
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
        ASSERT_TRUE(web.serve(L"item.png", test::pngFile(kItem)));
        ASSERT_TRUE(test::writeFile(shownBefore, test::pngFile(kShownBefore)));
        ASSERT_TRUE(test::writeFile(another, test::pngFile(kAnother)));
        askedBefore = web.requests().size();
    }
    void TearDown() override { gate.letGo(); }

    std::optional<std::string> staged() const {
        return readWholeFile(folder.file(L"待发图片.bmp"));
    }
    // Read once the work has ended: the tool writes the file without sharing.
    bool stagedIs(const test::Picture& picture) const {
        return tool.pictureWorkEnded() && staged() == test::stagedBmpOf(picture);
    }
    // The same, within the patience of a reaction: well within the time limit of a download.
    bool stagedSoonIs(const test::Picture& picture) const {
        return eventually([&] { return staged() == test::stagedBmpOf(picture); }, kPatience);
    }
    void press(ControlId button) const {
        ASSERT_TRUE(sendAndWait(tool.control(button), BM_CLICK, 0, 0).has_value());
    }
    // A picture shown, and its work over.
    void showPictureBefore() const {
        tool.drop({shownBefore});
        ASSERT_TRUE(stagedIs(kShownBefore));
    }
    Boxes boxes() const {
        Boxes texts;
        for (std::size_t i = 0; i < kInputBoxes.size(); ++i) {
            texts[i] = utf8FromWide(wideWindowText(tool.control(kInputBoxes[i]))).bytes();
        }
        return texts;
    }
    // The boxes as the share text fills them; the copy text goes in a part at a time.
    bool filled() const {
        return eventually([&] { return boxes() == kFilled; });
    }

    // A card copied from a page: its plain text and its HTML, as a browser copies them.
    static bool copyCard(const std::string& text, const std::string& fragment) {
        return test::putCardOnClipboard(text, fragment);
    }
    // Ctrl+Shift+V, as the window menu's item sends it.
    void fill() const {
        ASSERT_TRUE(PostMessageW(tool.window(), WM_SYSCOMMAND, kFillFromClipboardCommand, 0));
        ASSERT_TRUE(tool.handledEverythingPosted());
    }
    void fillWithPictureAt(const std::string& address) const {
        ASSERT_TRUE(copyCard(kShareText, "<img src=\"" + address + "\">"));
        fill();
    }

    // The notice shown, within patience, closed once read: its text and title.
    static std::optional<std::pair<std::string, std::string>> notice(
        std::chrono::milliseconds patience = kPatience) {
        if (!eventually([] { return hasMessageBox(GetCurrentProcessId()); }, patience)) {
            return std::nullopt;
        }
        const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
        if (!box || !closeMessageBox(box->dialog)) return std::nullopt;
        return std::make_pair(utf8FromWide(box->wideText).bytes(),
                              utf8FromWide(box->wideTitle).bytes());
    }

    const test::LoopbackWeb web;
    const test::TemporaryFolder folder{L"couponpaste web " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    const std::wstring shownBefore = folder.file(L"先前的.png");
    const std::wstring another = folder.file(L"另一张.png");
    // The requests the servers had before the test: the program's tests share them.
    std::size_t askedBefore = 0;
    HeldWork gate;
    const WindowInThisProcess tool{folder.path(), WorkSeams{&gate}};
};

struct CardCase {
    const char* what;
    std::string fragment;
};

TEST_F(HtmlPictureCopy, ACopiedCardFillsTheFormAndBringsTheItemPicture) {
    ASSERT_TRUE(web.serve(L"pixel.gif", test::gifFile(1, 1, {0xFFFFFF}, {{{0}}})));
    ASSERT_TRUE(web.serve(L"icon.png",
                          test::pngFile({2, 2, {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000}})));
    ASSERT_TRUE(web.serve(L"主图O1CN01.png", test::pngFile(kItem)));
    const std::string png = test::pngFile(kItem);
    const CardCase cases[] = {
        {"its picture on the web", "<img src=\"" + web.http("/files/item.png") + "\">"},
        {"a counter's pixel and an icon before it",
         "<img src=\"" + web.http("/files/pixel.gif") + "\" width=1 height=1>" +
             u8"<span>店铺</span>" + "<img src='" + web.http("/files/icon.png") +
             "' style='width:16px;height:16px'>" + "<img src=\"" + web.http("/files/item.png") +
             "\" width=\"800\" height=\"800\">"},
        {"its picture inside the page",
         "<img src=\"data:image/png;base64," + base64Of(png) + "\">"},
        {"five redirects on the way", "<img src=\"" + web.http("/redirect/5/item.png") + "\">"},
        {"declared a page by its server",
         "<img src=\"" + web.http("/files/item.png?type=text/html") + "\">"},
        {"a name beyond ASCII", u8"<img src=\"" + web.http(u8"/files/主图O1CN01.png") + "\">"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(showPictureBefore());
        ASSERT_TRUE(copyCard(kShareText, c.fragment));
        fill();
        EXPECT_TRUE(stagedIs(kItem)) << "the item's picture is not staged";
        EXPECT_TRUE(filled());
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId())) << "nothing to tell";
    }
    EXPECT_FALSE(web.wasAsked("/files/pixel.gif")) << "the counter's pixel is never asked for";
    EXPECT_FALSE(web.wasAsked("/files/icon.png")) << "nor the icon";
    const std::string agent = std::string("CouponPaste/") + COUPONPASTE_VERSION;
    const std::vector<std::string> asked = web.requests();
    ASSERT_GT(asked.size(), askedBefore);
    for (std::size_t i = askedBefore; i < asked.size(); ++i) {
        EXPECT_EQ(asked[i].substr(asked[i].rfind('\t') + 1), agent) << "the tool and its version";
    }
}

struct PageCardCase {
    const char* what;
    std::string text;
    std::string fragment;
    std::string sourceUrl;
};

// Pages as shops write them: the item's picture behind a lazy page's placeholder or in a srcset,
// an address without its scheme, and a shop's logo whose alt text the browser puts in the copied
// text before the title. The spacer, the placeholder and the logo are never asked for.
TEST_F(HtmlPictureCopy, ACardTakesThePictureALazyPageOrASrcsetOffersAndNeverTheLogosAltAsTitle) {
    ASSERT_TRUE(web.serve(L"placeholder.png", test::pngFile(test::Picture{
                                                  10, 10, std::vector<std::uint32_t>(100, ~0u)})));
    ASSERT_TRUE(web.serve(L"logo.png", test::pngFile(kShownBefore)));
    const std::string spacer =
        "data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=";
    const std::string item = web.http("/files/item.png");
    const std::string withoutScheme = item.substr(item.find("//"));
    const PageCardCase cases[] = {
        {"srcset only, a placeholder in src", kShareText,
         "<img src=\"" + web.http("/files/placeholder.png") + "\" srcset=\"" +
             web.http("/files/placeholder.png") + " 10w, " + item + " 800w\">",
         ""},
        {"lazy: data-src, a spacer in src", kShareText,
         "<img src=\"" + spacer + "\" data-src=\"" + item + "\">", ""},
        {"lazy: data-ks-lazyload", kShareText,
         "<img src=\"" + spacer + "\" data-ks-lazyload=\"" + item + "\">", ""},
        {"an address without its scheme, made whole against the page", kShareText,
         "<img src=\"" + withoutScheme + "\">", web.http("/shop/item.htm")},
        {"a relative address, made whole against the page", kShareText,
         "<img src=\"../files/item.png\">", web.http("/shop/item.htm")},
        {"a shop's logo with its alt text before the title", u8"店铺\r\n" + kShareText,
         "<img src=\"" + web.http("/files/logo.png") +
             u8"\" alt=\"店铺\" width=16 height=16><b>集木优品…面巾纸 【包邮】</b><img src=\"" +
             item + "\">",
         ""},
    };
    for (const PageCardCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(showPictureBefore());
        const std::wstring text = wideFromUtf8(Utf8Text(c.text));
        ASSERT_TRUE(test::putOnClipboard(
            {{CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(text.c_str()),
                                          (text.size() + 1) * sizeof(wchar_t))},
             {test::registeredFormat(L"HTML Format"),
              test::browserHtmlBlock(c.fragment, "", "", c.sourceUrl)}}));
        fill();
        EXPECT_TRUE(stagedIs(kItem)) << "the item's picture is not staged";
        // The copy text keeps every line of the text, the logo's among them.
        EXPECT_TRUE(eventually([&] {
            const Boxes shown = boxes();
            return std::equal(shown.begin(), shown.end() - 1, kFilled.begin());
        })) << "the title is "
            << boxes()[0];
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId())) << "nothing to tell";
    }
    EXPECT_FALSE(web.wasAsked("/files/placeholder.png")) << "the placeholder is never asked for";
    EXPECT_FALSE(web.wasAsked("/files/logo.png")) << "nor the logo";
}

// A picture dragged out of a page whose HTML holds a spacer before it: the spacer never wins.
TEST_F(HtmlPictureCopy, ADropOfAPageTakesThePictureNotTheSpacerBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    const std::string fragment =
        "<img src=\"data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=\">"
        "<img src=\"" +
        web.http("/files/item.png") + "\">";
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        {{test::registeredFormat(L"HTML Format"), test::browserHtmlBlock(fragment)}});
    EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    EXPECT_TRUE(stagedIs(kItem)) << "the item's picture is not staged";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId())) << "nothing to tell";
}

struct TroubleCase {
    const char* what;
    std::string address;
    std::string told;
};

TEST_F(HtmlPictureCopy, APictureThatCannotBeHadKeepsThePictureShownAndTheFilledBoxesAndSaysWhy) {
    ASSERT_TRUE(web.serve(L"notes.txt", "not a picture, whatever its server says"));
    const std::string png = test::pngFile(kItem);
    ASSERT_TRUE(web.serve(L"cut.png", png.substr(0, png.size() / 2)));
    const TroubleCase cases[] = {
        {"not found", web.http("/status/404"),
         u8"图片所在的网站拒绝了下载（网址可能已经失效），图片没有下载。"},
        {"a certificate the system does not trust", web.untrusted("/files/item.png"),
         u8"图片所在网站的安全证书不受信任，为了安全，图片没有下载。"},
        {"nothing listening", web.closed("/files/item.png"),
         u8"连不上图片所在的网站（请检查网络），图片没有下载。"},
        {"six redirects", web.http("/redirect/6/item.png"),
         u8"图片的网址转向太多次，图片没有下载。"},
        {"no picture, declared one", web.http("/files/notes.txt?type=image/png"),
         u8"从网址下载到的不是图片，或者这台电脑打不开这种图片。"},
        {"a picture cut off", web.http("/files/cut.png"), u8"下载到的图片不完整或已损坏。"},
        {"600 MiB announced", web.http("/huge-length"),
         u8"网上的图片文件太大（最多 512 MB），图片没有下载。"},
    };
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(c.address));
        const auto told = notice();
        ASSERT_TRUE(told.has_value()) << "the user must be told";
        EXPECT_EQ(told->first, c.told + kShownStays);
        EXPECT_EQ(told->second, kErrorTitle);
        EXPECT_TRUE(stagedIs(kShownBefore)) << "the picture shown must stay";
        EXPECT_TRUE(filled()) << "the boxes stay filled";
    }
}

// What to check in the boxes waits for the picture, and both come in one notice.
TEST_F(HtmlPictureCopy, WhatToCheckAndWhyThePictureFailedComeInOneNotice) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    ASSERT_TRUE(copyCard(u8"三只松鼠每日坚果\r\n券后39.9\r\n券后29.9\r\nhttps://m.tb.cn/h.abcDEF1",
                         "<img src=\"" + web.http("/status/404") + "\">"));
    fill();
    const auto told = notice();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->first, u8"图片所在的网站拒绝了下载（网址可能已经失效），图片没有下载。" +
                               kShownStays + u8"\r\n两个券后价格：39.9 和 29.9，没有填写，请核对");
    EXPECT_EQ(told->second, u8"请核对");
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId())) << "one notice only";
    EXPECT_EQ(utf8FromWide(wideWindowText(tool.control(C::编辑框1))).bytes(), u8"三只松鼠每日坚果");
    EXPECT_TRUE(stagedIs(kShownBefore));
}

TEST_F(HtmlPictureCopy, ACardWithoutAPictureLeavesThePictureShown) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    const CardCase cases[] = {
        {"no <img>", u8"<b>集木优品…面巾纸</b>"},
        {"only a counter's pixel",
         "<img src=\"" + web.http("/files/pixel.gif") + "\" width=\"1\" height=\"1\">"},
    };
    for (const CardCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(copyCard(kShareText, c.fragment));
        fill();
        EXPECT_TRUE(filled());
        EXPECT_TRUE(stagedIs(kShownBefore));
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
    }
    EXPECT_EQ(web.requests().size(), askedBefore) << "nothing was downloaded";
}

// A JPEG is a photo: the message's HTML carries it as a JPEG.
TEST_F(HtmlPictureCopy, ADownloadedJpegGoesIntoTheMessageAsAPhoto) {
    const std::string jpeg = test::jpegFile({16, 16, std::vector<std::uint32_t>(256, 0xFF806040)});
    ASSERT_FALSE(jpeg.empty()) << "the JPEG encoder failed";
    ASSERT_TRUE(web.serve(L"photo.jpg", jpeg));
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.http("/files/photo.jpg")));
    ASSERT_TRUE(tool.pictureWorkEnded());
    ASSERT_TRUE(filled());
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    press(C::按钮1);
    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::optional<ClipboardBlock> html = clipboardBlock(htmlFormat());
    ASSERT_TRUE(html.has_value());
    EXPECT_TRUE(jpegInFragment(readHtmlBlock(html->text).fragment).has_value())
        << "the HTML carries the downloaded photo as a JPEG";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// Secure pictures come in; a secure address that sends the request to http is refused.
TEST_F(HtmlPictureCopy, AnHttpsPictureIsTakenAndARedirectToHttpIsRefused) {
    UnwatchedWork watch;
    WebAccess access;
    if (downloadPicture(access, Utf8Text(web.trusted("/files/item.png")), L"probe", watch)
            .problem == DownloadProblem::untrusted) {
        GTEST_SKIP() << "the system did not take the test authority into its roots, so no "
                        "secure server here is trusted";
    }
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.trusted("/redirect/2/item.png")));
    EXPECT_TRUE(stagedIs(kItem));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));

    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.trusted("/to/http/item.png")));
    const auto told = notice();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(
        told->first,
        u8"图片的网址从加密的 https 转到了不加密的 http，为了安全，图片没有下载。" + kShownStays);
    EXPECT_TRUE(stagedIs(kShownBefore));
    EXPECT_TRUE(filled());
}

// The server sends the picture a byte every half second: the download ends at its time limit.
TEST_F(HtmlPictureCopy, ASlowServerIsGivenUpAfterTheTimeLimit) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.http("/trickle/item.png")));
    const auto told = notice(std::chrono::milliseconds(kLongestDownloadMs) + kPatience);
    ASSERT_TRUE(told.has_value()) << "the time limit passed without a word";
    EXPECT_EQ(told->first, u8"下载图片超时，图片没有下载完。" + kShownStays);
    EXPECT_TRUE(stagedIs(kShownBefore));
    EXPECT_TRUE(filled());
}

// While the server keeps silent, each of these stops the download at once: the picture given
// next comes within a moment, not after the time limit, and nothing is told.
TEST_F(HtmlPictureCopy, AClearOrANewPictureStopsASlowDownloadAtOnce) {
    const struct {
        bool clear;
        std::string path;
        std::wstring next;
        const test::Picture& picture;
    } cases[] = {{true, "/stall?before-a-clear", shownBefore, kShownBefore},
                 {false, "/stall?before-a-new-picture", another, kAnother}};
    for (const auto& c : cases) {
        const bool clear = c.clear;
        SCOPED_TRACE(clear ? "clear" : "a new picture");
        ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.http(c.path)));
        ASSERT_TRUE(eventually([&] { return web.wasAsked(c.path); })) << "never asked";
        if (clear) press(C::按钮2);
        tool.drop({c.next});
        EXPECT_TRUE(stagedSoonIs(c.picture)) << "the download held the worker";
        ASSERT_TRUE(tool.pictureWorkEnded());
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
        if (clear) {
            EXPECT_EQ(boxes(), Boxes()) << "the clear empties the boxes";
        } else {
            EXPECT_TRUE(filled());
        }
        press(C::按钮2);
    }
}

TEST_F(HtmlPictureCopy, ClosingDuringASlowDownloadEndsAtOnce) {
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.http("/stall?before-closing")));
    ASSERT_TRUE(eventually([&] { return web.wasAsked("/stall?before-closing"); })) << "never asked";
    ASSERT_TRUE(PostMessageW(tool.window(), WM_CLOSE, 0, 0));
    EXPECT_EQ(tool.exitCode(kPatience), std::optional<int>(0));
    EXPECT_TRUE(tool.ended(kPatience)) << "the worker waited for the download";
    EXPECT_FALSE(staged().has_value()) << "the staging file must be deleted";
}

// Held before it asks, then cleared: the download never asks the server.
TEST_F(HtmlPictureCopy, ADownloadStoppedBeforeItBeginsAsksNothing) {
    ASSERT_TRUE(web.serve(L"held.png", test::pngFile(kItem)));
    gate.hold();
    const WorkId before = gate.lastJob();
    ASSERT_NO_FATAL_FAILURE(fillWithPictureAt(web.http("/files/held.png")));
    ASSERT_NE(gate.awaitJobAfter(before), 0u) << "the download was not given to the worker";
    press(C::按钮2);
    gate.letGo();
    ASSERT_TRUE(tool.pictureWorkEnded());
    tool.drop({shownBefore});
    ASSERT_TRUE(stagedIs(kShownBefore));
    EXPECT_FALSE(web.wasAsked("/files/held.png"));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

using test::DragOffer;

UINT format(const wchar_t* name) {
    return test::registeredFormat(name);
}

TEST_F(HtmlPictureCopy, AnAddressDroppedOrPastedAloneIsDownloaded) {
    const std::wstring address = wideFromUtf8(Utf8Text(web.http("/files/item.png")));
    const struct {
        const char* what;
        std::vector<DragOffer> offers;
    } drops[] = {
        {"a browser's link", {{format(L"UniformResourceLocatorW"), test::wideTextBytes(address)}}},
        {"an address dragged as text, from an address bar or an editor",
         {{CF_UNICODETEXT, test::wideTextBytes(L" " + address + L"\r\n")}}},
        {"a page's <img> of a web address",
         {{format(L"HTML Format"),
           test::browserHtmlBlock("<img src=\"" + web.http("/files/item.png") + "\">")}}},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.what);
        ASSERT_NO_FATAL_FAILURE(showPictureBefore());
        const win::ComPtr<IDataObject> data = test::dataObjectOffering(d.offers);
        EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
        EXPECT_TRUE(stagedIs(kItem));
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
    }

    SCOPED_TRACE("the paste button, an address copied alone");
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    ASSERT_TRUE(putUnicodeTextOnClipboard(L"  " + address + L"\r\n"));
    press(C::按钮3);
    EXPECT_TRUE(stagedIs(kItem));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// QQ reads the staging file at the paste: a downloaded picture takes the message generated
// before it off the clipboard before it is written into the file.
TEST_F(HtmlPictureCopy, AnAddressDroppedAfterAGenerateTakesTheMessageOffBeforeTheFileChanges) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    const std::wstring title = L"珊瑚绒毛毯";
    sendAndWait(tool.control(C::编辑框1), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(title.c_str()),
                TextCalls::wide);
    press(C::按钮1);
    ASSERT_TRUE(tool.handledEverythingPosted());
    ASSERT_TRUE(clipboardBlock(unicodeRichFormat()).has_value()) << "the message was not placed";

    StagingWatch watch(folder.file(L"待发图片.bmp"));
    const std::wstring address = wideFromUtf8(Utf8Text(web.http("/files/item.png")));
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        {{format(L"UniformResourceLocatorW"), test::wideTextBytes(address)}});
    EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(eventually(
        [&] {
            watch.look();
            return watch.fileChanged();
        },
        kWorkPatience))
        << "the downloaded picture was never staged";
    EXPECT_FALSE(watch.offeredWithTheNewFile())
        << "the clipboard offered the old message while the file held the downloaded picture";
    EXPECT_TRUE(stagedIs(kItem));
    EXPECT_FALSE(IsClipboardFormatAvailable(unicodeRichFormat()) ||
                 IsClipboardFormatAvailable(richFormat()));
    EXPECT_EQ(utf8FromWide(wideWindowText(tool.control(C::编辑框9))).bytes(),
              u8"图片换了，剪贴板上的上一条消息已撤下，请重新点生成。");
}

TEST_F(HtmlPictureCopy, AnAddressAloneThatGivesNoPictureSaysWhy) {
    ASSERT_NO_FATAL_FAILURE(showPictureBefore());
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        {{format(L"UniformResourceLocatorW"),
          test::wideTextBytes(wideFromUtf8(Utf8Text(web.http("/status/404"))))}});
    EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    const auto told = notice();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(told->first,
              u8"图片所在的网站拒绝了下载（网址可能已经失效），图片没有下载。" + kShownStays);
    EXPECT_EQ(told->second, kErrorTitle);
    EXPECT_TRUE(stagedIs(kShownBefore));
}

}  // namespace
}  // namespace cp::e2e
