// What a press of generate makes of the form, without a window: the UTF-8 run decides (its
// refusals, its preview, whether anything goes out), and the GBK document carries the same
// message with each character GBK lacks as the platform's conversion makes it.
#include "core/message/generate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace cp;

// The GBK conversion for these tests: the characters the tests use, each given in UTF-8 and in
// GBK (the plain literals of the tests are GBK), ASCII as it is, and "?" for each UTF-16 unit
// of any other character, as Windows makes it.
const char kCharactersUtf8[] =
    u8"原价元券后优惠下单链接：新款保温杯珊瑚绒毛毯领立减包邮待发图片工具";
const char kCharactersGbk[] = "原价元券后优惠下单链接：新款保温杯珊瑚绒毛毯领立减包邮待发图片工具";

GbkText testGbk(const Utf8Text& text) {
    const std::string& utf8 = text.bytes();
    std::string gbk;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string character = utf8.substr(at, length);
        at += length;
        if (length == 1) {
            gbk += character;
            continue;
        }
        const char* found = length == 3 ? std::strstr(kCharactersUtf8, character.c_str()) : nullptr;
        // Three bytes a character in the UTF-8 list, two in the GBK one.
        const std::size_t index = found ? static_cast<std::size_t>(found - kCharactersUtf8) : 1;
        if (found && index % 3 == 0) {
            gbk.append(kCharactersGbk + index / 3 * 2, 2);
        } else {
            gbk += length == 4 ? "??" : "?";
        }
    }
    return GbkText(gbk);
}

const RunDirectoryNames kRunDirectory = {Utf8Text(u8"C:\\优惠券✨工具"), GbkText("C:\\C6F3~1")};
const std::string kMall = "https://detail.tmall.com/item.htm?";
const std::string kClaim = "https://taoquan.taobao.com/coupon/unify_apply.htm";
const std::string kMobile = "http://shop.m.taobao.com/shop/coupon.htm";

GeneratedMessage generate(const ComposerInput<Utf8>& form) {
    return generateMessage(form, kRunDirectory, &testGbk);
}

ComposerInput<Utf8> separateLinks(const std::string& orderLink) {
    ComposerInput<Utf8> form;
    form.title = Utf8Text(u8"🔥新款保温杯™");
    form.couponLink = Utf8Text(kClaim + "?sellerId=1");
    form.orderLink = Utf8Text(orderLink);
    return form;
}

TEST(GenerateMessage, TheExactTextDecidesAndACharacterGbkLacksPublishesNothingItDidNotSay) {
    // GBK reads the sparkle as "?", and "&b=?id=5" would name item 5.
    const GeneratedMessage refused = generate(separateLinks(kMall + u8"a=1&b=✨id=5"));
    ASSERT_TRUE(refused.refusal.has_value());
    EXPECT_EQ(refused.refusal->text.bytes(), u8"下单地址格式错误！");
    EXPECT_EQ(refused.refusal->title.bytes(), u8"错误提示！");
    EXPECT_TRUE(refused.documents.unicodeDocument.empty());
    EXPECT_TRUE(refused.documents.gbkDocument.empty());
    EXPECT_TRUE(refused.documents.html.empty());
    const std::string linesSoFar = u8"🔥新款保温杯™\r\n优惠券：" + kMobile + "?sellerId=1\r\n";
    EXPECT_EQ(refused.preview.bytes(), linesSoFar);

    // The UTF-8 rule cuts 品 whole: "&id=612" is the id, as GBK would cut it too.
    const GeneratedMessage published = generate(separateLinks(kMall + u8"x=品&id=612"));
    EXPECT_FALSE(published.refusal.has_value());
    const std::string body =
        u8"\r\n🔥新款保温杯™\r\n优惠券：" + kMobile + u8"?sellerId=1\r\n下单：" + kMall + "id=612";
    EXPECT_EQ(published.documents.unicodeDocument.bytes(),
              u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\">"
              u8"<![CDATA[" +
                  body + u8"]]></EditElement></QQRichEditFormat>");
}

TEST(GenerateMessage, TheGbkDocumentCarriesTheSameMessageWithGbksOwnBytes) {
    ComposerInput<Utf8> form;
    form.hasPicture = true;
    form.title = Utf8Text(u8"🔥珊瑚绒毛毯 ™");
    form.originalPrice = Utf8Text("129");
    form.couponPrice = Utf8Text("39.9");
    form.comboLink = Utf8Text("https://s.click.taobao.com/t?e=1");
    form.copyText = Utf8Text(u8"领券立减]]>包邮✅");
    const GeneratedMessage message = generate(form);
    ASSERT_FALSE(message.refusal.has_value());
    // The picture at the folder's GBK name; "]]>" split as in the UTF-8 document.
    EXPECT_EQ(message.documents.gbkDocument.bytes(),
              "<QQRichEditFormat><Info version=\"1001\"></Info>"
              "<EditElement type=\"1\" filepath=\"C:\\C6F3~1/待发图片.bmp\" shortcut=\"\">"
              "</EditElement><EditElement type=\"0\"><![CDATA["
              "\r\n??珊瑚绒毛毯 ?\r\n原价129元   券后39.9元"
              "\r\n优惠券下单链接：https://s.click.taobao.com/t?e=1"
              "\r\n------------------------------------\r\n领券立减]]]]><![CDATA[>包邮?"
              "]]></EditElement></QQRichEditFormat>");
    const std::string unicodeBody =
        u8"\r\n🔥珊瑚绒毛毯 ™\r\n原价129元   券后39.9元"
        u8"\r\n优惠券下单链接：https://s.click.taobao.com/t?e=1"
        u8"\r\n------------------------------------\r\n领券立减]]]]><![CDATA[>包邮✅";
    const std::string unicodeDocument =
        u8"<QQRichEditFormat><Info version=\"1001\"></Info>"
        u8"<EditElement type=\"1\" filepath=\"C:\\优惠券✨工具/待发图片.bmp\" shortcut=\"\">"
        u8"</EditElement><EditElement type=\"0\"><![CDATA[" +
        unicodeBody + u8"]]></EditElement></QQRichEditFormat>";
    EXPECT_EQ(message.documents.unicodeDocument.bytes(), unicodeDocument);
    const std::string preview =
        u8"C:\\优惠券✨工具/待发图片.bmp\r\n🔥珊瑚绒毛毯 ™\r\n原价129元   券后39.9元\r\n"
        u8"优惠券下单链接：https://s.click.taobao.com/t?e=1\r\n"
        u8"------------------------------------\r\n领券立减]]>包邮✅";
    EXPECT_EQ(message.preview.bytes(), preview);
    const std::string fragment =
        u8"<!--StartFragment--><img src=\"file:///C:/优惠券✨工具/待发图片.bmp\"><br>🔥珊瑚绒毛毯 ™";
    const std::string html = message.documents.html.text();
    EXPECT_NE(html.find(fragment), std::string::npos) << html;
}

// The HTML carries the picture's PNG inside it where one was made, and names the staging file
// where none could be; the QQ documents name the file either way.
TEST(GenerateMessage, TheHtmlCarriesThePicturesPngWhereThereIsOne) {
    ComposerInput<Utf8> form;
    form.hasPicture = true;
    form.title = Utf8Text("T");
    const HtmlPictureCopy png = {
        HtmlPictureCopy::Format::png,
        std::make_shared<const ByteBlock>(ByteBlock{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})};
    const GeneratedMessage inside = generateMessage(form, kRunDirectory, &testGbk, png);
    const GeneratedMessage named =
        generateMessage(form, kRunDirectory, &testGbk, HtmlPictureCopy());
    const std::string insideHtml = inside.documents.html.text();
    EXPECT_NE(insideHtml.find("<!--StartFragment--><img src=\"data:image/png;base64,"
                              "iVBORw0KGgo=\"><br>T<!--EndFragment-->"),
              std::string::npos)
        << insideHtml;
    const std::string fileUrl =
        u8"<!--StartFragment--><img src=\"file:///C:/优惠券✨工具/待发图片.bmp\">";
    const std::string namedHtml = named.documents.html.text();
    EXPECT_NE(namedHtml.find(fileUrl), std::string::npos) << namedHtml;
    EXPECT_EQ(inside.documents.unicodeDocument.bytes(), named.documents.unicodeDocument.bytes());
    EXPECT_EQ(inside.documents.gbkDocument.bytes(), named.documents.gbkDocument.bytes());
}

using FieldValues = std::initializer_list<std::pair<Utf8Text ComposerInput<Utf8>::*, const char*>>;

ComposerInput<Utf8> form(bool picture, FieldValues fields) {
    ComposerInput<Utf8> in;
    in.hasPicture = picture;
    for (const auto& [field, value] : fields) in.*field = Utf8Text(value);
    return in;
}

// The plain text is what the HTML shows, without the picture: every character as typed (no
// markup, no escapes), each line ending in CR LF, and nothing after a refusal.
TEST(GenerateMessage, ThePlainTextIsTheMessagesTextAsTheHtmlShowsIt) {
    using F = ComposerInput<Utf8>;
    const std::string claim = kClaim + "?sellerId=1";
    const std::string order = kMall + "id=612";
    const struct {
        const char* what;
        ComposerInput<Utf8> form;
        std::string text;
    } cases[] = {
        {"every field, a picture, emoji",
         form(true, {{&F::title, u8"🔥新款保温杯™"},
                     {&F::originalPrice, "99"},
                     {&F::couponPrice, "49"},
                     {&F::couponLink, claim.c_str()},
                     {&F::orderLink, order.c_str()},
                     {&F::copyText, u8"包邮 🚚"}}),
         u8"🔥新款保温杯™\r\n原价99元   券后49元\r\n优惠券：" + kMobile + u8"?sellerId=1\r\n下单：" +
             kMall + u8"id=612\r\n------------------------------------\r\n包邮 🚚"},
        {"a title alone, no picture", form(false, {{&F::title, u8"新款"}}), u8"新款"},
        {"the price after coupon alone keeps its spaces", form(false, {{&F::couponPrice, "9.9"}}),
         u8"   券后9.9元"},
        {"prices and the combined link, no title",
         form(true, {{&F::originalPrice, "129"},
                     {&F::couponPrice, "39.9"},
                     {&F::comboLink, "https://s.click.taobao.com/t?e=1"}}),
         u8"原价129元   券后39.9元\r\n优惠券下单链接：https://s.click.taobao.com/t?e=1"},
        {"line breaks of every kind, a tab and markup in the copy text",
         form(false, {{&F::copyText, "\r\nA\r\nB\nC\rD\n\n\tE <b>&amp;]]>\r\n"}}),
         "------------------------------------\r\n\r\nA\r\nB\r\nC\r\nD\r\n\r\n\tE "
         "<b>&amp;]]>\r\n"},
        {"a picture alone has no text", form(true, {}), ""},
        {"a refused link gives nothing",
         form(true, {{&F::title, "T"},
                     {&F::couponLink, "https://example.com/c"},
                     {&F::orderLink, order.c_str()}}),
         ""},
        {"nothing to send gives nothing", form(false, {}), ""},
    };
    for (const auto& c : cases) {
        const GeneratedMessage message = generate(c.form);
        EXPECT_EQ(message.documents.plainText.bytes(), c.text) << c.what;
    }
}

TEST(GenerateMessage, NothingToSendIsRefusedWithItsOwnNotice) {
    const GeneratedMessage message = generate(ComposerInput<Utf8>());
    ASSERT_TRUE(message.refusal.has_value());
    EXPECT_EQ(message.refusal->text.bytes(), u8"请填写数据后生成！");
    EXPECT_EQ(message.refusal->title.bytes(), u8"提示");
    EXPECT_TRUE(message.preview.empty());
    EXPECT_TRUE(message.documents.gbkDocument.empty());
}

TEST(NoticeAfterPublish, TellsWhatDidNotReachTheClipboardAndNothingElse) {
    EXPECT_FALSE(noticeAfterPublish(PublishOutcome::published).has_value());
    const std::optional<Notice<Utf8>> held = noticeAfterPublish(PublishOutcome::clipboardHeld);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(held->text.bytes(),
              u8"消息没有放到剪贴板上：剪贴板正被其他程序占用，请稍后再点生成。");
    EXPECT_EQ(held->title.bytes(), u8"错误提示！");
    const std::optional<Notice<Utf8>> notPlaced = noticeAfterPublish(PublishOutcome::notPlaced);
    ASSERT_TRUE(notPlaced.has_value());
    EXPECT_EQ(notPlaced->text.bytes(), u8"消息没有放到剪贴板上，请再点一次生成。");
    EXPECT_EQ(notPlaced->title.bytes(), u8"错误提示！");
    const std::optional<Notice<Utf8>> noMemory = noticeAfterPublish(PublishOutcome::noMemory);
    ASSERT_TRUE(noMemory.has_value());
    EXPECT_EQ(noMemory->text.bytes(), u8"内存不足，消息没有生成，剪贴板保持不变。");
    EXPECT_EQ(noMemory->title.bytes(), u8"错误提示！");
}

// A press that had to wait emptied the clipboard: no notice may say it holds what it held.
TEST(NoticeAfterPublish, SaysTheClipboardIsEmptyWhereThePressEmptiedIt) {
    EXPECT_FALSE(noticeAfterPublish(PublishOutcome::published, true).has_value());
    const struct {
        PublishOutcome outcome;
        const char* text;
    } cases[] = {
        {PublishOutcome::clipboardHeld,
         u8"消息没有放到剪贴板上：剪贴板正被其他程序占用，请稍后再点生成。"},
        {PublishOutcome::notPlaced, u8"消息没有放到剪贴板上，请再点一次生成。"},
        {PublishOutcome::noMemory, u8"内存不足，消息没有生成，剪贴板已清空。"},
    };
    for (const auto& c : cases) {
        const std::optional<Notice<Utf8>> notice = noticeAfterPublish(c.outcome, true);
        ASSERT_TRUE(notice.has_value()) << c.text;
        EXPECT_EQ(notice->text.bytes(), c.text);
        EXPECT_EQ(notice->title.bytes(), u8"错误提示！");
    }
}

}  // namespace
