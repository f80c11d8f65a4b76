// A promotion text on the clipboard read into the form, as a promoter copies one from the
// affiliate platform, the Taobao app or another promoter's post: Ctrl+Shift+V anywhere in the
// window (the window menu's item is window_menu_test.cpp's) replaces all seven boxes, the caret
// goes to the title, and a generate right after sends the composer's message for those fields. A
// text without an item changes nothing and says so; what the user should check comes in one notice.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/control_table.h"
#include "platform/text_conversion.h"
#include "share_text.h"
#include "started_tool.h"
#include "test_pictures.h"
#include "tests/support/peer_process.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

using C = ControlId;

bool putUtf8TextOnClipboard(const std::string& utf8) {
    return putUnicodeTextOnClipboard(wideFromUtf8(Utf8Text(utf8)));
}

std::string boxText(const ToolSession& tool, ControlId box) {
    return utf8FromWide(tool.wideText(box)).bytes();
}

// The seven boxes' texts in UTF-8, 编辑框1 to 编辑框7.
using Boxes = std::array<std::string, 7>;

void fillBoxes(const ToolSession& tool, const Boxes& texts) {
    for (size_t i = 0; i < kInputBoxes.size(); ++i)
        tool.setWideText(kInputBoxes[i], wideFromUtf8(Utf8Text(texts[i])));
}

Boxes boxesOf(const ToolSession& tool) {
    Boxes texts;
    for (size_t i = 0; i < kInputBoxes.size(); ++i) texts[i] = boxText(tool, kInputBoxes[i]);
    return texts;
}

TEST_F(StartedTool, CtrlShiftVFillsEveryBoxFromAPromotionTextAndAGenerateSendsIt) {
    // The previous item, whose every box must give way.
    fillBoxes(tool,
              {u8"上一个商品", "99", "9", "https://taoquan.taobao.com/coupon/unify_apply.htm?x",
               "https://item.taobao.com/item.htm?id=1", "", u8"上一个文案"});
    ASSERT_TRUE(putUtf8TextOnClipboard(kShareText));
    ASSERT_TRUE(tool.tabTo(C::编辑框7));

    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));

    const std::string title = u8"集木优品…面巾纸 【包邮】";
    ASSERT_TRUE(eventually([&] { return boxText(tool, C::编辑框1) == title; }))
        << "the title box holds " << boxText(tool, C::编辑框1);
    EXPECT_EQ(boxText(tool, C::编辑框2), "54.90");
    EXPECT_EQ(boxText(tool, C::编辑框3), "39.90");
    EXPECT_EQ(boxText(tool, C::编辑框4), "") << "the previous coupon link must go";
    EXPECT_EQ(boxText(tool, C::编辑框5), "") << "the previous order link must go";
    EXPECT_EQ(boxText(tool, C::编辑框6), "https://m.tb.cn/h.VjIsNQI");
    const std::string copyText =
        u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看";
    EXPECT_TRUE(boxText(tool, C::编辑框7) == copyText) << boxText(tool, C::编辑框7);
    EXPECT_TRUE(tool.focusReaches(C::编辑框1)) << "the caret goes to the title";
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(tool.processId())) << "nothing to check in this text";

    ASSERT_TRUE(putTextOnClipboard("before generating"));
    tool.push(C::按钮1);
    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::optional<ClipboardBlock> document = clipboardBlock(unicodeRichFormat());
    ASSERT_TRUE(document.has_value());
    const std::string expected =
        u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA[\r\n" +
        title +
        u8"\r\n原价54.90元   券后39.90元\r\n优惠券下单链接：https://m.tb.cn/h.VjIsNQI"
        u8"\r\n------------------------------------\r\n" +
        copyText + u8"]]></EditElement></QQRichEditFormat>";
    EXPECT_TRUE(document->text == expected) << document->text;
}

// A long copy text (about 56 KB, within what the window reads) goes into its box a part at a
// time; a generate pressed before the last part is in still sends all of it.
TEST_F(StartedTool, ALongCopyTextIsFilledWholeAndAGenerateRightAfterSendsAllOfIt) {
    std::string lines = u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看";
    for (int n = 1; n <= 1000; ++n) {
        lines += u8"\r\n第" + std::to_string(n) + u8"行：今天的天气不错，大家周末愉快";
    }
    const std::string share = kShareText.substr(0, kShareText.rfind(u8"注意"));
    ASSERT_TRUE(putUtf8TextOnClipboard(share + lines));
    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
    // Keys are not ordered with posted messages: the press comes once the fill has begun.
    ASSERT_TRUE(eventually([&] { return boxText(tool, C::编辑框3) == "39.90"; }));
    tool.push(C::按钮1);

    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::optional<ClipboardBlock> document = clipboardBlock(unicodeRichFormat());
    ASSERT_TRUE(document.has_value());
    const std::string end = lines + u8"]]></EditElement></QQRichEditFormat>";
    ASSERT_GE(document->text.size(), end.size());
    EXPECT_TRUE(document->text.compare(document->text.size() - end.size(), end.size(), end) == 0)
        << "the whole copy text, its last line included";
    EXPECT_TRUE(boxText(tool, C::编辑框7) == lines);
}

TEST_F(StartedTool, ATextWithoutAnItemChangesNothingAndSaysSo) {
    const Boxes form = {u8"珊瑚绒毛毯",  "129", "39.9", "", "", "https://s.click.taobao.com/t?e=1",
                        u8"领券立减90元"};
    fillBoxes(tool, form);
    ASSERT_TRUE(putUtf8TextOnClipboard(u8"今天的天气不错\r\n三只松鼠坚果礼盒\r\n大家周末愉快"));

    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));

    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "a text without an item must be told";
    EXPECT_EQ(
        utf8FromWide(box->wideText).bytes(),
        u8"剪贴板上的文字里没有找到商品（淘宝、天猫的链接，淘口令，或标明的价格），没有填写。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"提示");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_TRUE(boxesOf(tool) == form) << "the form changed";
}

TEST_F(StartedTool, WhatTheUserShouldCheckIsToldInOneNoticeAfterTheFill) {
    ASSERT_TRUE(
        putUtf8TextOnClipboard(u8"三只松鼠每日坚果\r\n原价99\r\n原价89\r\n券后39.9\r\n"
                               u8"券后29.9\r\nhttps://m.tb.cn/h.abcDEF1"));

    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));

    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "the doubts must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"两个商品原价：99 和 89，没有填写，请核对\r\n"
              u8"两个券后价格：39.9 和 29.9，没有填写，请核对")
        << "both doubts, a line each, in one notice";
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"请核对");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(boxText(tool, C::编辑框1), u8"三只松鼠每日坚果");
    EXPECT_EQ(boxText(tool, C::编辑框3), "") << "two prices for one box fill neither";
    EXPECT_EQ(boxText(tool, C::编辑框6), "https://m.tb.cn/h.abcDEF1");
}

// A clipboard the fill cannot read, or one without text, is said to be so, not taken for a text
// without an item; the form stays.
TEST_F(StartedTool, AClipboardTheFillCannotReadIsToldAsSuch) {
    const Boxes form = {
        u8"珊瑚绒毛毯", "129", "39.9", "", "", "https://s.click.taobao.com/t?e=1", ""};
    fillBoxes(tool, form);
    ASSERT_TRUE(putBitmapOnClipboard(monochromeBitmap(8, 8)));
    {
        const test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
        ASSERT_TRUE(holder.isReady());
        ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
        const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
        ASSERT_TRUE(box.has_value()) << "a clipboard held elsewhere must be told";
        EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
                  u8"剪贴板正被其他程序占用，没有填写。请稍后再按 Ctrl+Shift+V。");
        ASSERT_TRUE(closeMessageBox(box->dialog));
    }
    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
    const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "a clipboard without text must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(), u8"剪贴板上没有文字，没有填写。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"提示");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_TRUE(boxesOf(tool) == form) << "the form changed";
}

// A page of posts copied by mistake: the window reads its first 64 KiB, which here hold the
// item, and says the rest was not read; where they hold none, it says both.
TEST_F(StartedTool, ATextLongerThanAPromotionTextIsReadFromItsStartAndSaysSo) {
    std::string filler;
    while (filler.size() < (70u << 10)) filler += u8"今天的天气不错，大家周末愉快\r\n";
    ASSERT_TRUE(putUtf8TextOnClipboard(kShareText + "\r\n" + filler));
    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
    std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value()) << "the cut must be told";
    const std::string told = utf8FromWide(box->wideText).bytes();
    const std::string cut = u8"文字太长，只读了前面 64 KB，后面的没有读，请核对";
    EXPECT_EQ(told.substr(0, cut.size()), cut) << told.substr(0, 300);
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(boxText(tool, C::编辑框3), "39.90");
    EXPECT_EQ(boxText(tool, C::编辑框6), "https://m.tb.cn/h.VjIsNQI");

    ASSERT_TRUE(putUtf8TextOnClipboard(filler + kShareText));
    ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
    box = waitForMessageBox(tool.processId());
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(),
              u8"剪贴板上的文字里没有找到商品（淘宝、天猫的链接，淘口令，或标明的价格），没有填写。"
              u8"\r\n" +
                  cut);
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(boxText(tool, C::编辑框3), "39.90") << "a text without an item changes nothing";
}

}  // namespace
}  // namespace cp::e2e
