/*
 * Checks composeMessage, which turns a form (a picture flag and seven text fields) plus the run
 * directory into a rich-edit document while clearing and refilling a preview and raising notices.
 * RecordingWindow stands in for both the preview and the notice box, and records the call order,
 * the preview bytes and each notice. compose gives each run a fresh one. The tests pin down the
 * layout, which fields take part, the link rewrites and refusals, CDATA splitting, and the GBK and
 * UTF-8 template runs that also return the body and the picture path.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/composer.h"

namespace {

using namespace cp;

// Every accepted document starts with kHeader and ends with kClose; a refused form gives an empty
// string instead.
const AnsiText kHeader = "<QQRichEditFormat><Info version=\"1001\"></Info>";
const AnsiText kClose = "</QQRichEditFormat>";
// The expected paths keep these two bytes unchanged before the '/', so the run directory goes into
// the path as given.
const AnsiText kRunDir = "C:\\tools\\\xB1\x5C";  // a GBK character whose trail byte is '\'
// The type 1 element carries the picture: its filepath is the run directory, a '/', then the
// picture's file name, with an empty shortcut attribute.
const AnsiText kImage = "<EditElement type=\"1\" filepath=\"C:\\tools\\\xB1\x5C/待发图片.bmp\" "
                        "shortcut=\"\"></EditElement>";
// A coupon link on kClaim is written with kMobile in its place and its query kept: kClaim +
// "?sellerId=1&activityId=2" becomes kMobile + "?sellerId=1&activityId=2".
const AnsiText kClaim = "https://taoquan.taobao.com/coupon/unify_apply.htm";
const AnsiText kMobile = "http://shop.m.taobao.com/shop/coupon.htm";
// An order link on kMall keeps only its id parameter: kMall + "spm=a&id=612&sku=3" is written as
// kMall + "id=612".
const AnsiText kMall = "https://detail.tmall.com/item.htm?";

// Wraps body as the type 0 text element; any "]]>" in body must already be split, as the composer
// writes it.
AnsiText textElement(const AnsiText& body) {
    return "<EditElement type=\"0\"><![CDATA[" + body + "]]></EditElement>";
}

// Records every call the composer makes on the window, in order.
class RecordingWindow : public PreviewSink, public NoticeBox {
public:
    void clear() override {
        calls.push_back("clear");
        preview.clear();
    }
    void append(const AnsiText& text) override {
        calls.push_back("append");
        preview += text;
    }
    void show(const AnsiText& text, const AnsiText& title) override {
        notices.push_back(title + "|" + text);
    }
    // Starts non-empty, so a run that appended without clearing first would leave this text in the
    // preview.
    AnsiText preview = "stale text from before";
    std::vector<std::string> calls;
    std::vector<AnsiText> notices;
};

struct Composed {
    AnsiText document;
    RecordingWindow window;
};

// Runs the plain AnsiText overload with kRunDir, passing one RecordingWindow as both the preview
// and the notice box.
Composed compose(const ComposerInput& input) {
    Composed out;
    out.document = composeMessage(input, kRunDir, out.window, out.window);
    return out;
}

// Every field but comboLink is filled, so the separate-link way is taken; the coupon query and the
// order link's spm and sku give the rewrite something to keep or drop.
ComposerInput fullSeparateForm() {
    ComposerInput in;
    in.hasPicture = true;
    in.title = "夏季新款T恤";
    in.originalPrice = "99";
    in.couponPrice = "49.9";
    in.couponLink = kClaim + "?sellerId=1&activityId=2";
    in.orderLink = kMall + "spm=a&id=612&sku=3";
    in.copyText = "纯棉\r\n包邮";
    return in;
}

TEST(ComposeMessage, FullFormWithSeparateLinks) {
    const Composed c = compose(fullSeparateForm());
    // In the document each part begins with "\r\n", the two prices share one line three spaces
    // apart, and a dashed line comes before the copy text, whose own line break is kept.
    const AnsiText body = "\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n优惠券：" + kMobile +
                          "?sellerId=1&activityId=2\r\n下单：" + kMall + "id=612" +
                          "\r\n------------------------------------\r\n纯棉\r\n包邮";
    EXPECT_EQ(c.document, kHeader + kImage + textElement(body) + kClose);
    // The preview instead opens with the picture path and ends each line with "\r\n", with none
    // after the copy text.
    EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n"
                                "优惠券：" + kMobile + "?sellerId=1&activityId=2\r\n下单：" +
                                    kMall + "id=612\r\n------------------------------------\r\n"
                                    "纯棉\r\n包邮");
    EXPECT_TRUE(c.window.notices.empty());
    ASSERT_FALSE(c.window.calls.empty());
    EXPECT_EQ(c.window.calls.front(), "clear");
}

TEST(ComposeMessage, CombinedLinkIsTakenUnchanged) {
    ComposerInput in;
    in.title = "T";
    // Alone beside the title, the combined link is written as given after its label, whatever its
    // host.
    in.comboLink = "https://s.click.example/abc?x=1&y=2";
    const Composed c = compose(in);
    EXPECT_EQ(c.document,
              kHeader + textElement("\r\nT\r\n优惠券下单链接：https://s.click.example/abc?x=1&y=2") +
                  kClose);
    EXPECT_EQ(c.window.preview, "T\r\n优惠券下单链接：https://s.click.example/abc?x=1&y=2\r\n");
}

struct ShapeCase {
    const char* what;
    ComposerInput input;
    AnsiText document;  // empty: refused
    AnsiText preview;
    AnsiText notice;  // "title|text", or empty
};

TEST(ComposeMessage, WhichFieldsTakePart) {
    const AnsiText nothing = "提示|请填写数据后生成！";
    // Inputs list hasPicture, then title, original price, coupon price, coupon link, order link,
    // combined link and copy text. A picture alone gives no text element, and the coupon price
    // alone has no leading break. The preview's price line ends only after a coupon price, so the
    // copy text follows the original price directly. All three links, or the coupon link alone,
    // count as nothing, and a combined link beside an order link drops both.
    const ShapeCase cases[] = {
        {"everything empty", {}, "", "", nothing},
        {"picture only", {true, "", "", "", "", "", "", ""}, kHeader + kImage + kClose,
         "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n", ""},
        {"title only", {false, "标题", "", "", "", "", "", ""},
         kHeader + textElement("\r\n标题") + kClose, "标题\r\n", ""},
        {"original price then copy text share the preview line",
         {false, "", "10", "", "", "", "", "文案"},
         kHeader + textElement("\r\n原价10元\r\n------------------------------------\r\n文案") +
             kClose,
         "原价10元------------------------------------\r\n文案", ""},
        {"coupon price alone", {false, "", "", "5", "", "", "", ""},
         kHeader + textElement("   券后5元") + kClose, "   券后5元\r\n", ""},
        {"all three links: none is written", {false, "", "", "", "a", "b", "c", ""}, "", "",
         nothing},
        {"only the coupon link: ignored", {false, "", "", "", kClaim, "", "", ""}, "", "",
         nothing},
        {"combined link with an order link: ignored",
         {false, "t", "", "", "", kMall + "id=1", "combo", ""},
         kHeader + textElement("\r\nt") + kClose, "t\r\n", ""},
        {"texts are never trimmed", {false, " ", "", "", "", "", "", ""},
         kHeader + textElement("\r\n ") + kClose, " \r\n", ""},
    };
    for (const ShapeCase& c : cases) {
        const Composed out = compose(c.input);
        EXPECT_EQ(out.document, c.document) << c.what;
        EXPECT_EQ(out.window.preview, c.preview) << c.what;
        if (c.notice.empty()) {
            EXPECT_TRUE(out.window.notices.empty()) << c.what;
        } else {
            EXPECT_EQ(out.window.notices, std::vector<AnsiText>{c.notice}) << c.what;
        }
    }
}

// A bad link ends the run: the document is empty, the preview keeps the lines written before that
// link, and one error notice is raised.
TEST(ComposeMessage, RefusesMalformedLinksKeepingTheLinesSoFar) {
    ComposerInput badCoupon = fullSeparateForm();
    // The mobile coupon page given directly is not accepted as a coupon link.
    badCoupon.couponLink = "https://shop.m.taobao.com/shop/coupon.htm?x=1";
    Composed c = compose(badCoupon);
    EXPECT_EQ(c.document, "");
    EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n");
    EXPECT_EQ(c.window.notices, std::vector<AnsiText>{"错误提示！|优惠券地址格式错误！"});

    // These order links are refused: another host, a kMall query with no id parameter, and the
    // same host over http.
    for (const AnsiText& order : {AnsiText("https://www.taobao.com/x"), kMall + "a=1&pvid=2",
                                  AnsiText("http://detail.tmall.com/item.htm?a=1&id=2")}) {
        ComposerInput badOrder = fullSeparateForm();
        badOrder.orderLink = order;
        c = compose(badOrder);
        EXPECT_EQ(c.document, "") << order;
        // The coupon line is already in the preview, so the coupon link is checked and written
        // before the order link.
        EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n"
                                    "优惠券：" + kMobile + "?sellerId=1&activityId=2\r\n")
            << order;
        EXPECT_EQ(c.window.notices, std::vector<AnsiText>{"错误提示！|下单地址格式错误！"}) << order;
    }
}

TEST(ComposeMessage, CdataEndInAFieldCannotCloseTheTextElement) {
    ComposerInput in;
    // The title tries to end the CDATA section, slip in a picture element and reopen the section;
    // copyText puts "]]>" after an extra ']'.
    in.title = "a]]><EditElement type=\"1\" filepath=\"C:/x.bmp\"></EditElement><![CDATA[b";
    in.copyText = "]]]>>";
    const Composed c = compose(in);
    // Each "]]>" becomes "]]", then "]]>" ending the section, "<![CDATA[" reopening it, and ">",
    // so a reader joins the pieces back to "]]>". In "]]]>>" the first ']' and the last '>' stay
    // outside the split.
    const AnsiText split = "]]]]><![CDATA[>";
    EXPECT_EQ(c.document,
              kHeader +
                  textElement("\r\na" + split +
                              "<EditElement type=\"1\" filepath=\"C:/x.bmp\"></EditElement><![CDATA[b"
                              "\r\n------------------------------------\r\n]" + split + ">") +
                  kClose);
    EXPECT_EQ(c.window.preview, in.title + "\r\n------------------------------------\r\n" + in.copyText);
}

TEST(ComposeMessage, RunDirectoryIsWrittenUnescaped) {
    ComposerInput in;
    in.hasPicture = true;
    RecordingWindow window;
    // The '&' reaches the filepath attribute as is; no entity is written.
    const AnsiText document = composeMessage(in, "D:\\a&b", window, window);
    EXPECT_EQ(document, kHeader + "<EditElement type=\"1\" filepath=\"D:\\a&b/待发图片.bmp\" "
                                  "shortcut=\"\"></EditElement>" + kClose);
}

// One window used twice ends with the same preview, because each run clears before appending.
TEST(ComposeMessage, ComposingTwiceRebuildsThePreview) {
    RecordingWindow window;
    const ComposerInput in = fullSeparateForm();
    const AnsiText first = composeMessage(in, kRunDir, window, window);
    const AnsiText preview = window.preview;
    EXPECT_EQ(composeMessage(in, kRunDir, window, window), first);
    EXPECT_EQ(window.preview, preview);
}

TEST(ComposeMessage, GivesTheBodyAndThePicturePathBesideTheDocument) {
    RecordingWindow window;
    // The Gbk template returns a ComposedMessage. Its document matches the plain overload, its
    // body is the text element's content, and picturePath is the image path alone.
    const ComposedMessage parts = composeMessage<Gbk>(fullSeparateForm(), kRunDir, window, window);
    EXPECT_EQ(parts.document, composeMessage(fullSeparateForm(), kRunDir, window, window));
    EXPECT_EQ(parts.body, "\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n优惠券：" + kMobile +
                              "?sellerId=1&activityId=2\r\n下单：" + kMall + "id=612" +
                              "\r\n------------------------------------\r\n纯棉\r\n包邮");
    EXPECT_EQ(parts.picturePath, "C:\\tools\\\xB1\x5C/待发图片.bmp");
}

// The Unicode run: fields, run directory, preview, notices and document all in UTF-8. Its
// texts are u8 literals, which stay UTF-8 although this file's plain ones are stored in GBK;
// the ones with characters GBK lacks stay out of the assertion macros, which would store
// their spelling in GBK.
const Utf8Text kUnicodeRunDir = u8"C:\\优惠券✨工具";
const Utf8Text kUnicodePicturePath = u8"C:\\优惠券✨工具/待发图片.bmp";
const Utf8Text kUnicodeImage =
    u8"<EditElement type=\"1\" filepath=\"C:\\优惠券✨工具/待发图片.bmp\" "
    u8"shortcut=\"\"></EditElement>";

// The default and Gbk forms give the same bytes; the Utf8 form joins the UTF-8 directory with the
// same '/' and the name in UTF-8.
TEST(StagingImagePath, IsTheRunDirectoryAndThePicturesNameInEitherEncoding) {
    EXPECT_EQ(stagingImagePath("C:\\a"), "C:\\a/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp");
    EXPECT_EQ(stagingImagePath<Gbk>("C:\\a"), "C:\\a/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp");
    EXPECT_EQ(stagingImagePath<Utf8>(kUnicodeRunDir), kUnicodePicturePath);
}

struct ComposedUnicode {
    ComposedMessage message;
    RecordingWindow window;
};

ComposedUnicode composeUnicode(const ComposerInput& input) {
    ComposedUnicode out;
    out.message = composeMessage<Utf8>(input, kUnicodeRunDir, out.window, out.window);
    return out;
}

// An order link with Chinese in a parameter before the id: GBK would pair 恤's last byte with
// the "&" and find no id, so this form shows that the Unicode run reads UTF-8 characters.
ComposerInput everydayUnicodeForm() {
    ComposerInput in;
    in.hasPicture = true;
    in.title = u8"🔥【爆款】纯棉T恤™ • 男女同款";
    in.originalPrice = "99";
    in.couponPrice = "49.9";
    in.couponLink = kClaim + "?sellerId=1&activityId=2";
    // The q and sku parameters are dropped; only id=612 is written.
    in.orderLink = kMall + u8"q=纯棉T恤&id=612&sku=3";
    in.copyText = u8"纯棉✨透气\r\n包邮 🚚";
    return in;
}

TEST(ComposeUnicodeMessage, EverydayFormWithEmoji) {
    const ComposedUnicode c = composeUnicode(everydayUnicodeForm());
    const Utf8Text body =
        u8"\r\n🔥【爆款】纯棉T恤™ • 男女同款\r\n原价99元   券后49.9元\r\n"
        u8"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2\r\n"
        u8"下单：https://detail.tmall.com/item.htm?id=612\r\n"
        u8"------------------------------------\r\n纯棉✨透气\r\n包邮 🚚";
    EXPECT_EQ(c.message.document, kHeader + kUnicodeImage + u8"<EditElement type=\"0\"><![CDATA[" +
                                      body + u8"]]></EditElement>" + kClose);
    EXPECT_EQ(c.message.body, body);
    EXPECT_EQ(c.message.picturePath, kUnicodePicturePath);
    const Utf8Text preview =
        u8"C:\\优惠券✨工具/待发图片.bmp\r\n"
        u8"🔥【爆款】纯棉T恤™ • 男女同款\r\n"
        u8"原价99元   券后49.9元\r\n"
        u8"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2\r\n"
        u8"下单：https://detail.tmall.com/item.htm?id=612\r\n"
        u8"------------------------------------\r\n"
        u8"纯棉✨透气\r\n包邮 🚚";
    EXPECT_EQ(c.window.preview, preview);
    EXPECT_TRUE(c.window.notices.empty());
    ASSERT_FALSE(c.window.calls.empty());
    EXPECT_EQ(c.window.calls.front(), "clear");
}

TEST(ComposeUnicodeMessage, CdataEndBesideEmojiIsSplitAsInTheGbkDocument) {
    ComposerInput in;
    // Here "]]>" sits between characters several bytes long; the split must leave their bytes
    // whole.
    in.title = u8"🔥]]>✨";
    in.copyText = u8"你]]]>>";
    const ComposedUnicode c = composeUnicode(in);
    const Utf8Text split =
        u8"\r\n🔥]]]]><![CDATA[>✨\r\n------------------------------------"
        u8"\r\n你]]]]]><![CDATA[>>";
    const Utf8Text body = u8"\r\n🔥]]>✨\r\n------------------------------------\r\n你]]]>>";
    EXPECT_EQ(c.message.document, kHeader + textElement(split) + kClose);
    EXPECT_EQ(c.message.body, body);
    // Without a picture, picturePath is empty.
    EXPECT_EQ(c.message.picturePath, "");
}

struct UnicodeRefusalCase {
    const char* what;
    ComposerInput input;
    Utf8Text preview;
    Utf8Text notice;
};

TEST(ComposeUnicodeMessage, RefusesWithItsOwnNotices) {
    ComposerInput badCoupon = everydayUnicodeForm();
    // With the emoji in front, the link is no longer a link on kClaim, so it is refused.
    badCoupon.couponLink = u8"🔥https://shop.m.taobao.com/shop/coupon.htm";
    ComposerInput badOrder = everydayUnicodeForm();
    // The emoji query has no id parameter, so the order link is refused.
    badOrder.orderLink = kMall + u8"q=🔥&pvid=2";
    const Utf8Text linesBeforeTheLinks =
        u8"C:\\优惠券✨工具/待发图片.bmp\r\n"
        u8"🔥【爆款】纯棉T恤™ • 男女同款\r\n"
        u8"原价99元   券后49.9元\r\n";
    const UnicodeRefusalCase cases[] = {
        {"a coupon link on no coupon page", badCoupon, linesBeforeTheLinks,
         u8"错误提示！|优惠券地址格式错误！"},
        {"an order link without an id", badOrder,
         linesBeforeTheLinks +
             u8"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2\r\n",
         u8"错误提示！|下单地址格式错误！"},
        {"nothing to send", {}, "", u8"提示|请填写数据后生成！"},
    };
    for (const UnicodeRefusalCase& c : cases) {
        const ComposedUnicode out = composeUnicode(c.input);
        // A refused run leaves the body and the picture path empty as well as the document.
        EXPECT_EQ(out.message.document, "") << c.what;
        EXPECT_EQ(out.message.body, "") << c.what;
        EXPECT_EQ(out.message.picturePath, "") << c.what;
        EXPECT_EQ(out.window.preview, c.preview) << c.what;
        EXPECT_EQ(out.window.notices, std::vector<Utf8Text>{c.notice}) << c.what;
    }
}

}  // namespace
