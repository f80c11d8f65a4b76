// Beside its rich formats a generate offers the message's plain text, which Notepad, an edit
// box, a web page's text field or a terminal paste: exactly the message's text as the HTML
// shows it, every character as typed, CR LF line ends, without the picture or its path. A
// refusal places nothing.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/control_table.h"
#include "started_tool.h"
#include "test_pictures.h"
#include "tests/support/peer_process.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

using C = ControlId;

struct PlainTextCase {
    const char* what;
    bool withPicture;
    // 编辑框1 to 编辑框7.
    std::array<std::wstring, 7> boxes;
    // The message's text; none for a form the composer refuses.
    std::optional<std::wstring> text;
};

const PlainTextCase kCases[] = {
    {"every field, with a picture",
     true,
     {L"【冬季新款】加厚珊瑚绒毛毯 双人床盖毯", L"129", L"39.9",
      L"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2200812345678&activityId="
      L"8f3c2a1b9d7e4c6f",
      L"https://detail.tmall.com/item.htm?spm=a230r.1.14.16.5d3c6f1bQwErTy&id=561234567890&ns=1",
      L"", L"天冷了，盖上就不想起床！\r\n领券立减90元，手慢无"},
     L"【冬季新款】加厚珊瑚绒毛毯 双人床盖毯\r\n原价129元   券后39.9元\r\n"
     L"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=2200812345678"
     L"&activityId=8f3c2a1b9d7e4c6f\r\n"
     L"下单：https://detail.tmall.com/item.htm?id=561234567890\r\n"
     L"------------------------------------\r\n"
     L"天冷了，盖上就不想起床！\r\n领券立减90元，手慢无"},
    {"a title alone, with characters GBK lacks, no picture",
     false,
     {L"🔥纯棉T恤™ • 男女同款", L"", L"", L"", L"", L"", L""},
     L"🔥纯棉T恤™ • 男女同款"},
    {"the two-in-one link and a copy text of emoji, a line typed with LF alone",
     false,
     {L"珊瑚绒毛毯", L"", L"19.9", L"", L"", L"https://s.click.taobao.com/t?e=m%3D2",
      L"✅ 领券立减 👉\n手慢无❤"},
     // With no original price the price after coupon follows the title on its line.
     L"珊瑚绒毛毯   券后19.9元\r\n优惠券下单链接：https://s.click.taobao.com/t?e=m%3D2\r\n"
     L"------------------------------------\r\n✅ 领券立减 👉\r\n手慢无❤"},
    {"a coupon link the rules refuse",
     false,
     {L"珊瑚绒毛毯", L"", L"", L"https://example.com/coupon?id=1",
      L"https://detail.tmall.com/item.htm?id=561234567890", L"", L""},
     std::nullopt},
};

// The CF_UNICODETEXT block as another program reads it: up to its closing zero.
std::optional<std::wstring> plainTextSeenElsewhere() {
    const std::optional<std::vector<test::SeenFormat>> seen = test::clipboardSeenByAnotherProgram();
    if (!seen) return std::nullopt;
    for (const test::SeenFormat& format : *seen) {
        if (format.name != test::messageFormatNames()[3]) continue;
        std::wstring text(reinterpret_cast<const wchar_t*>(format.bytes.data()),
                          format.bytes.size() / sizeof(wchar_t));
        return text.substr(0, text.find(L'\0'));
    }
    return std::wstring();
}

TEST_F(StartedTool, AGenerateOffersTheMessagesTextThatAnyTextBoxPastes) {
    for (const PlainTextCase& c : kCases) {
        SCOPED_TRACE(c.what);
        tool.push(C::按钮2);
        ASSERT_TRUE(tool.handledEverythingPosted());
        if (c.withPicture) {
            ASSERT_TRUE(pastePicture(tool, patternBitmap(40, 30, screenDepth())));
        }
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            ASSERT_TRUE(tool.setWideText(kInputBoxes[i], c.boxes[i]));
        }
        const std::wstring before = L"copied before generating ✨";
        ASSERT_TRUE(putUnicodeTextOnClipboard(before));
        tool.push(C::按钮1);
        if (!c.text) {
            const std::optional<MessageBoxView> refusal = waitForMessageBox(tool.processId());
            ASSERT_TRUE(refusal.has_value()) << "the refusal must be told";
            ASSERT_TRUE(closeMessageBox(refusal->dialog));
            ASSERT_TRUE(tool.handledEverythingPosted());
            EXPECT_EQ(plainTextSeenElsewhere(), before) << "a refusal places nothing";
            continue;
        }
        ASSERT_TRUE(waitForRichDocument().has_value());
        EXPECT_EQ(plainTextSeenElsewhere(), c.text);
        EXPECT_EQ(test::textPastedByAnotherProgram(), c.text)
            << "what a paste into another program's edit box gives";
    }
}

}  // namespace
}  // namespace cp::e2e
