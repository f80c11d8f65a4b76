// Every character the user types reaches the group: characters that GBK lacks (emoji, ™, •,
// ✅, ❤) go from the boxes into the read-out box, the QQ document in UTF-8 and the HTML Format
// unchanged, while the QQ document in the ANSI code page keeps the bytes the ANSI calls give
// (such a character as "?"). The clipboard offers exactly the three formats, in the order QQ
// reads them, and no plain text. A program folder whose name GBK cannot write works too.
#include <gtest/gtest.h>

#include <string>

#include "expected_documents.h"
#include "platform/text_conversion.h"
#include "started_tool.h"
#include "test_pictures.h"
#include "tests/support/picture_files.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// The message of an everyday form whose title and copy text hold characters GBK lacks.
const std::wstring kTitle = L"🔥【爆款】纯棉T恤™ • 男女同款";
const std::wstring kCopyText = L"✅ 领券立减90元 👉 手慢无❤";
const std::wstring kComboLink = L"https://s.click.taobao.com/t?e=m%3D2";

const std::wstring kPreview =
    L"🔥【爆款】纯棉T恤™ • 男女同款\r\n原价129元   券后39.9元\r\n"
    L"优惠券下单链接：https://s.click.taobao.com/t?e=m%3D2\r\n"
    L"------------------------------------\r\n✅ 领券立减90元 👉 手慢无❤";
const std::string kUnicodeBody =
    u8"\r\n🔥【爆款】纯棉T恤™ • 男女同款\r\n原价129元   券后39.9元"
    u8"\r\n优惠券下单链接：https://s.click.taobao.com/t?e=m%3D2"
    u8"\r\n------------------------------------\r\n✅ 领券立减90元 👉 手慢无❤";
// As the ANSI calls give the same texts: each UTF-16 unit GBK lacks is a "?".
const std::string kAnsiBody =
    "\r\n??【爆款】纯棉T恤? ? 男女同款\r\n原价129元   券后39.9元"
    "\r\n优惠券下单链接：https://s.click.taobao.com/t?e=m%3D2"
    "\r\n------------------------------------\r\n? 领券立减90元 ?? 手慢无?";
// The same message as HTML: CR LF as <br>, the second and third of the three spaces kept.
const std::string kHtmlFragment =
    u8"<br>🔥【爆款】纯棉T恤™ • 男女同款<br>原价129元 &nbsp;&nbsp;券后39.9元"
    u8"<br>优惠券下单链接：https://s.click.taobao.com/t?e=m%3D2"
    u8"<br>------------------------------------<br>✅ 领券立减90元 👉 手慢无❤";

void fillEverydayForm(const ToolSession& tool) {
    tool.setWideText(C::编辑框1, kTitle);
    tool.setWideText(C::编辑框2, L"129");
    tool.setWideText(C::编辑框3, L"39.9");
    tool.setWideText(C::编辑框6, kComboLink);
    tool.setWideText(C::编辑框7, kCopyText);
}

std::string blockText(UINT format) {
    const std::optional<ClipboardBlock> block = clipboardBlock(format);
    return block ? block->text : std::string();
}

TEST_F(StartedTool, CharactersGbkLacksReachThePreviewTheUnicodeDocumentAndTheHtml) {
    fillEverydayForm(tool);
    ASSERT_TRUE(putTextOnClipboard("on the clipboard before generating"));

    tool.push(C::按钮1);

    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    EXPECT_EQ(test::offeredFormats(), test::messageFormats())
        << "the QQ document in UTF-8 and in the ANSI code page, then HTML, then plain text";
    EXPECT_EQ(blockText(unicodeRichFormat()), richDocument(textElement(kUnicodeBody)));
    EXPECT_EQ(blockText(richFormat()), richDocument(textElement(kAnsiBody)));
    const HtmlBlock html = readHtmlBlock(blockText(htmlFormat()));
    EXPECT_TRUE(html.described) << "the HTML Format's offsets do not describe it";
    EXPECT_EQ(html.fragment, kHtmlFragment);
    const bool previewShown = eventually([&] { return tool.wideText(C::编辑框9) == kPreview; });
    EXPECT_TRUE(previewShown) << "the read-out box: "
                              << utf8FromWide(tool.wideText(C::编辑框9)).bytes();
    EXPECT_TRUE(tool.wideText(C::编辑框1) == kTitle) << "the title box lost characters";
}

// Text copied elsewhere (CF_UNICODETEXT) and pasted with Ctrl+V keeps every character, those
// beyond the Basic Multilingual Plane (surrogate pairs) among them.
TEST_F(StartedTool, TextPastedWithCtrlVKeepsEveryCharacter) {
    const std::wstring copied = L"👉 限时抢购 🔥 仅此一天 ❤";
    ASSERT_TRUE(putUnicodeTextOnClipboard(copied));
    ASSERT_TRUE(tool.click(C::编辑框1));
    ASSERT_TRUE(tool.focusReaches(C::编辑框1));
    ASSERT_TRUE(tool.keyWith(VK_CONTROL, 'V'));
    const bool pasted = eventually([&] { return tool.wideText(C::编辑框1) == copied; });
    ASSERT_TRUE(pasted) << "the title box: " << utf8FromWide(tool.wideText(C::编辑框1)).bytes();

    ASSERT_TRUE(putTextOnClipboard("on the clipboard before generating"));
    tool.push(C::按钮1);

    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::string expectedBody = u8"\r\n👉 限时抢购 🔥 仅此一天 ❤";
    EXPECT_EQ(blockText(unicodeRichFormat()), richDocument(textElement(expectedBody)));
    const std::string expectedAnsiBody = "\r\n?? 限时抢购 ?? 仅此一天 ?";
    EXPECT_EQ(blockText(richFormat()), richDocument(textElement(expectedAnsiBody)));
}

// A program folder whose name GBK cannot write, as a user names one on the desktop: the
// picture is staged there, the UTF-8 document names it by its real path, the GBK document by the
// folder's short name, the HTML carries the picture itself, and the file goes when the window
// closes.
TEST(ProgramFolderOutsideGbk, StagesTheNamedPictureThereAndDeletesItAtTheEnd) {
    ToolSession tool(L" 优惠券✨工具");
    ASSERT_TRUE(tool.start()) << "CouponPaste.exe showed no window: " << tool.whyNotStarted();
    const std::wstring staging = tool.folder().wideStagingFile();
    const auto stagedSize = [&]() -> long long {
        WIN32_FILE_ATTRIBUTE_DATA data{};
        if (!GetFileAttributesExW(staging.c_str(), GetFileExInfoStandard, &data)) return -1;
        return static_cast<long long>(data.nFileSizeLow);
    };

    ASSERT_TRUE(putBitmapOnClipboard(patternBitmap(40, 30, screenDepth())));
    tool.push(C::按钮3);
    ASSERT_TRUE(eventually([&] { return stagedSize() > 0; }))
        << "no picture in " << utf8FromWide(staging).bytes();

    tool.setWideText(C::编辑框1, kTitle);
    ASSERT_TRUE(putTextOnClipboard("on the clipboard before generating"));
    tool.push(C::按钮1);
    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";

    const std::string folder = utf8FromWide(tool.folder().widePath()).bytes();
    const std::string picture = folder + u8"/待发图片.bmp";
    const std::string title = utf8FromWide(kTitle).bytes();
    EXPECT_EQ(blockText(unicodeRichFormat()),
              richDocument(imageElement(picture) + textElement("\r\n" + title)));
    // The GBK document names the folder as GBK can: by its short name, which opens the same
    // picture.
    const std::string gbkDocument = blockText(richFormat());
    const std::string pathOpen = "filepath=\"";
    const size_t pathAt = gbkDocument.find(pathOpen) + pathOpen.size();
    const std::string gbkPath = gbkDocument.substr(pathAt, gbkDocument.find('"', pathAt) - pathAt);
    EXPECT_EQ(gbkPath.find('?'), std::string::npos) << gbkPath;
    EXPECT_EQ(gbkDocument, richDocument(imageElement(gbkPath) +
                                        textElement("\r\n??【爆款】纯棉T恤? ? 男女同款")));
    const std::optional<std::wstring> widePath = wideFromNarrow(GbkText(gbkPath), Fidelity::exact);
    ASSERT_TRUE(widePath.has_value()) << "not GBK: " << gbkPath;
    const std::optional<std::string> named = readWholeFile(*widePath);
    ASSERT_TRUE(named.has_value()) << "the GBK document's path names no file: " << gbkPath;
    EXPECT_TRUE(named == readWholeFile(staging)) << "another picture than the staged one";
    // The HTML carries the picture inside it, exactly the staged pixels, and the text after it.
    const std::string fragment = readHtmlBlock(blockText(htmlFormat())).fragment;
    const std::optional<std::string> png = pngInFragment(fragment);
    ASSERT_TRUE(png.has_value()) << "no picture inside the HTML: " << fragment.substr(0, 80);
    EXPECT_EQ(fragment.substr(fragment.find("\">") + 2), "<br>" + title);
    const std::optional<test::DecodedPicture> shown = test::decodePicture(*png);
    const std::optional<test::DecodedPicture> staged =
        test::decodePicture(readWholeFile(staging).value_or(""));
    ASSERT_TRUE(shown.has_value() && staged.has_value());
    EXPECT_EQ(shown->width, 40u);
    EXPECT_EQ(shown->height, 30u);
    EXPECT_TRUE(shown->bgr == staged->bgr) << "the HTML's picture is not the staged one";

    PostMessageW(tool.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(tool.exitCode(), 0u);
    EXPECT_EQ(stagedSize(), -1) << "the picture must be deleted when the window closes";
}

}  // namespace
}  // namespace cp::e2e
