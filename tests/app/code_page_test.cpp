// The tool reads and acts the same whatever Windows is set to use for programs that are not
// Unicode ("language for non-Unicode programs"): run under code page 936 with the other app
// tests, and on their own under 1252 and 932 (run_in_locale.sh). Everything the tool shows is
// read back through the wide calls; the documents it publishes are those of a Chinese Windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "expected_documents.h"
#include "form_layout.h"
#include "platform/text_conversion.h"
#include "started_tool.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// The code page the run is meant for: COUPONPASTE_TEST_CODE_PAGE where run_in_locale.sh sets
// it, else the Chinese one that the tests run under.
UINT intendedCodePage() {
    const char* given = std::getenv("COUPONPASTE_TEST_CODE_PAGE");
    return given ? static_cast<UINT>(std::strtoul(given, nullptr, 10)) : 936;
}

class AnyCodePage : public StartedTool {
  protected:
    void SetUp() override {
        ASSERT_EQ(GetACP(), intendedCodePage())
            << "this run is not under the code page it is meant to try";
        StartedTool::SetUp();
    }

    std::string wideTextInUtf8(ControlId id) const {
        return utf8FromWide(tool.wideText(id)).bytes();
    }
};

TEST_F(AnyCodePage, ShowsItsTitleCaptionsHintsAndNoticesInChinese) {
    const std::wstring title = L"Quillmoor商品库专用软件QQ群号：";
    EXPECT_EQ(utf8FromWide(wideWindowText(tool.window()).substr(0, title.size())).bytes(),
              utf8FromWide(title).bytes());
    for (const ControlPlace* place = formBegin(); place != formEnd(); ++place) {
        if (!place->caption || place->kind == Kind::editBox) continue;
        SCOPED_TRACE(place->name);
        const std::wstring caption = tool.wideText(place->id);
        EXPECT_EQ(utf8FromWide(caption.substr(0, wcslen(place->caption))).bytes(),
                  utf8FromWide(place->caption).bytes());
    }

    tool.setWideText(C::编辑框6, L"https://s.click.taobao.com/t?e=优惠");
    ASSERT_TRUE(tool.click(C::编辑框6));
    ASSERT_TRUE(tool.focusReaches(C::编辑框6));
    ASSERT_TRUE(tool.click(C::编辑框1));
    const std::string comboHint = utf8FromWide(L"提示：检测到生成类型为二合一型！").bytes();
    EXPECT_TRUE(eventually([&] { return wideTextInUtf8(C::标签8) == comboHint; }))
        << "the hint line: " << wideTextInUtf8(C::标签8);

    tool.setWideText(C::编辑框6, L"");
    tool.push(C::按钮1);
    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "generating an empty form must say why nothing went out";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(), utf8FromWide(L"请填写数据后生成！").bytes());
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), utf8FromWide(L"提示").bytes());
    ASSERT_TRUE(closeMessageBox(box->dialog));

    PostMessageW(tool.window(), WM_CLOSE, 0, 0);
    EXPECT_EQ(tool.exitCode(), 0u);
}

// A form with emoji and Chinese, the order link with Chinese before its id (in UTF-8, 品's last
// byte would take the "&" along under GBK's rule).
TEST_F(AnyCodePage, PublishesTheDocumentsOfAChineseWindowsOwnedByItsWindow) {
    tool.setWideText(C::编辑框1, L"🔥【爆款】纯棉T恤™ • 男女同款");
    tool.setWideText(C::编辑框2, L"129");
    tool.setWideText(C::编辑框3, L"39.9");
    tool.setWideText(C::编辑框4,
                     L"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2");
    tool.setWideText(C::编辑框5, L"https://detail.tmall.com/item.htm?x=品&id=612&sku=3");
    tool.setWideText(C::编辑框7, L"✅ 领券立减90元 ¥39.9");
    ASSERT_TRUE(putTextOnClipboard("on the clipboard before generating"));

    tool.push(C::按钮1);

    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::string links =
        "\r\n优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2"
        "\r\n下单：https://detail.tmall.com/item.htm?id=612"
        "\r\n------------------------------------\r\n";
    const std::string unicodeBody =
        u8"\r\n🔥【爆款】纯棉T恤™ • 男女同款\r\n原价129元   券后39.9元" +
        utf8FromWide(wideFromNarrow(GbkText(links), Fidelity::exact).value_or(L"")).bytes() +
        u8"✅ 领券立减90元 ¥39.9";
    // GBK's own bytes, "?" where it lacks a character, its best fit for the yen sign.
    const std::string gbkBody = "\r\n??【爆款】纯棉T恤? ? 男女同款\r\n原价129元   券后39.9元" +
                                links +
                                "? 领券立减90元 \xA3\xA4"
                                "39.9";
    const ByteBlock unicode = test::clipboardBlock(unicodeRichFormat());
    const ByteBlock gbk = test::clipboardBlock(richFormat());
    EXPECT_EQ(std::string(unicode.begin(), std::find(unicode.begin(), unicode.end(), 0)),
              richDocument(textElement(unicodeBody)));
    EXPECT_EQ(std::string(gbk.begin(), std::find(gbk.begin(), gbk.end(), 0)),
              richDocument(textElement(gbkBody)));
    EXPECT_EQ(test::offeredFormats(), test::messageFormats());
    EXPECT_EQ(GetClipboardOwner(), tool.window()) << "the tool's window owns the message";
}

// The sparkle is no "?" to the tool: "&b=✨id=5" names no item, and nothing goes out.
TEST_F(AnyCodePage, RefusesAnOrderLinkThatNamesNoItem) {
    tool.setWideText(C::编辑框1, L"纯棉T恤");
    tool.setWideText(C::编辑框4,
                     L"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2");
    tool.setWideText(C::编辑框5, L"https://detail.tmall.com/item.htm?a=1&b=✨id=5");
    const std::string placedBefore = "on the clipboard before generating";
    ASSERT_TRUE(putTextOnClipboard(placedBefore));

    tool.push(C::按钮1);

    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "an order link that names no item must be refused";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(), utf8FromWide(L"下单地址格式错误！").bytes());
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), utf8FromWide(L"错误提示！").bytes());
    ASSERT_TRUE(closeMessageBox(box->dialog));
    const std::optional<ClipboardBlock> text = clipboardBlock(CF_TEXT);
    ASSERT_TRUE(text.has_value()) << "the clipboard lost what it held";
    EXPECT_EQ(text->text, placedBefore);
    EXPECT_FALSE(clipboardBlock(richFormat()).has_value()) << "nothing may have been published";
}

}  // namespace
}  // namespace cp::e2e
