/*
 * Checks the typed composeMessage, where every form field, the run directory, the preview, the
 * notices and the result are Text values of one encoding, GBK or UTF-8, read back through bytes().
 * A RecordingWindow of the run's encoding serves as both preview sink and notice box, so each test
 * sees the call order, the preview bytes and every notice. The cases fix the document's layout,
 * which fields take part, the link rewrites and refusals, CDATA splitting, the unescaped run
 * directory, and the ComposedMessage parts returned beside the document.
 */
#include "core/message/composer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace cp;

// The texts are written as bytes: the expected ones as they are, the given ones read as texts
// of the run's encoding.
const std::string kHeader = "<QQRichEditFormat><Info version=\"1001\"></Info>";
// A refused form gives an empty document, not kHeader and kClose with nothing between them.
const std::string kClose = "</QQRichEditFormat>";
const GbkText kRunDir("C:\\tools\\\xB1\x5C");  // a GBK character whose trail byte is '\'
// The picture element: filepath is kRunDir's bytes, a '/', then the picture's name, and shortcut
// stays empty.
const std::string kImage =
    "<EditElement type=\"1\" filepath=\"C:\\tools\\\xB1\x5C/待发图片.bmp\" "
    "shortcut=\"\"></EditElement>";
// A coupon link on kClaim comes out on kMobile with its query unchanged.
const std::string kClaim = "https://taoquan.taobao.com/coupon/unify_apply.htm";
const std::string kMobile = "http://shop.m.taobao.com/shop/coupon.htm";
// An order link on kMall keeps its id parameter alone; spm, sku and the rest are dropped.
const std::string kMall = "https://detail.tmall.com/item.htm?";

// The type 0 element around body, as plain bytes; body must already hold any split CDATA ends.
std::string textElement(const std::string& body) {
    return "<EditElement type=\"0\"><![CDATA[" + body + "]]></EditElement>";
}

// Records every call the composer makes on the window, in order, and the bytes it was given.
template <class Encoding>
class RecordingWindow : public PreviewSink<Encoding>, public NoticeBox<Encoding> {
  public:
    // Drops the stale preview; the recorded "clear" shows whether it came before the first append.
    void clear() override {
        calls.push_back("clear");
        preview.clear();
    }
    // Keeps the Text's bytes, so previews compare as raw GBK or UTF-8 with no conversion.
    void append(const Text<Encoding>& text) override {
        calls.push_back("append");
        preview += text.bytes();
    }
    // Records each notice as "title|text", built from the bytes of both texts.
    void show(const Text<Encoding>& text, const Text<Encoding>& title) override {
        notices.push_back(title.bytes() + "|" + text.bytes());
    }
    std::string preview = "stale text from before";
    std::vector<std::string> calls;
    std::vector<std::string> notices;
};

struct Composed {
    std::string document;
    RecordingWindow<Gbk> window;
};

// Runs the GBK overload with kRunDir, with one RecordingWindow serving as both sink and box, and
// keeps the document's bytes.
Composed compose(const ComposerInput<Gbk>& input) {
    Composed out;
    out.document = composeMessage(input, kRunDir, out.window, out.window).bytes();
    return out;
}

// A form from its picture and its seven boxes' bytes, 编辑框1 to 编辑框7, read as GBK.
ComposerInput<Gbk> gbkForm(bool hasPicture, const std::array<std::string, 7>& boxes) {
    ComposerInput<Gbk> in;
    in.hasPicture = hasPicture;
    // kComposerFields<Gbk> lists pointers to ComposerInput members, and box i sets the member at
    // index i. The cases show the order: title, original price, coupon price, coupon link, order
    // link, combined link, copy text.
    for (std::size_t i = 0; i < boxes.size(); ++i) in.*kComposerFields<Gbk>[i] = GbkText(boxes[i]);
    return in;
}

// All but the combined link are filled, so the separate-link way runs, with extra query parameters
// for the rewrites to keep or drop.
ComposerInput<Gbk> fullSeparateForm() {
    ComposerInput<Gbk> in;
    in.hasPicture = true;
    in.title = GbkText("夏季新款T恤");
    in.originalPrice = GbkText("99");
    in.couponPrice = GbkText("49.9");
    in.couponLink = GbkText(kClaim + "?sellerId=1&activityId=2");
    in.orderLink = GbkText(kMall + "spm=a&id=612&sku=3");
    in.copyText = GbkText("纯棉\r\n包邮");
    return in;
}

TEST(ComposeMessage, FullFormWithSeparateLinks) {
    const Composed c = compose(fullSeparateForm());
    // In the document body every part follows a leading "\r\n", the two prices sit on one line
    // three spaces apart, kMobile replaces kClaim, only id=612 stays on the order link, and a
    // dashed line comes before the copy text.
    const std::string body = "\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n优惠券：" + kMobile +
                             "?sellerId=1&activityId=2\r\n下单：" + kMall + "id=612" +
                             "\r\n------------------------------------\r\n纯棉\r\n包邮";
    EXPECT_EQ(c.document, kHeader + kImage + textElement(body) + kClose);
    // The preview puts the picture path first and breaks after each line rather than before, with
    // no break after the copy text.
    EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n"
                                "优惠券：" + kMobile + "?sellerId=1&activityId=2\r\n下单：" +
                                    kMall + "id=612\r\n------------------------------------\r\n"
                                    "纯棉\r\n包邮");
    EXPECT_TRUE(c.window.notices.empty());
    ASSERT_FALSE(c.window.calls.empty());
    // clear has to be the first call, or the run appends to stale text.
    EXPECT_EQ(c.window.calls.front(), "clear");
}

TEST(ComposeMessage, CombinedLinkIsTakenUnchanged) {
    ComposerInput<Gbk> in;
    in.title = GbkText("T");
    in.comboLink = GbkText("https://s.click.example/abc?x=1&y=2");
    const Composed c = compose(in);
    // A combined link is written unchanged after its label; the preview ends its line with "\r\n"
    // and the document does not.
    EXPECT_EQ(c.document,
              kHeader + textElement("\r\nT\r\n优惠券下单链接：https://s.click.example/abc?x=1&y=2") +
                  kClose);
    EXPECT_EQ(c.window.preview, "T\r\n优惠券下单链接：https://s.click.example/abc?x=1&y=2\r\n");
}

struct ShapeCase {
    const char* what;
    ComposerInput<Gbk> input;
    std::string document;  // empty: refused
    std::string preview;
    std::string notice;  // "title|text", or empty
};

TEST(ComposeMessage, WhichFieldsTakePart) {
    const std::string nothing = "提示|请填写数据后生成！";
    // Most rows build their form with gbkForm, boxes in field order. A picture alone gives header,
    // image and close with no text element. The coupon price alone starts with three spaces and no
    // break. With the original price and copy text, the preview's price line breaks only after a
    // coupon price, so the dashed line follows directly. All three links, or a lone coupon link,
    // count as nothing, and a combined link with an order link keeps neither.
    const ShapeCase cases[] = {
        {"everything empty", {}, "", "", nothing},
        {"picture only", gbkForm(true, {"", "", "", "", "", "", ""}), kHeader + kImage + kClose,
         "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n", ""},
        {"title only", gbkForm(false, {"标题", "", "", "", "", "", ""}),
         kHeader + textElement("\r\n标题") + kClose, "标题\r\n", ""},
        {"original price then copy text share the preview line",
         gbkForm(false, {"", "10", "", "", "", "", "文案"}),
         kHeader + textElement("\r\n原价10元\r\n------------------------------------\r\n文案") +
             kClose,
         "原价10元------------------------------------\r\n文案", ""},
        {"coupon price alone", gbkForm(false, {"", "", "5", "", "", "", ""}),
         kHeader + textElement("   券后5元") + kClose, "   券后5元\r\n", ""},
        {"all three links: none is written", gbkForm(false, {"", "", "", "a", "b", "c", ""}), "",
         "", nothing},
        {"only the coupon link: ignored", gbkForm(false, {"", "", "", kClaim, "", "", ""}), "", "",
         nothing},
        {"combined link with an order link: ignored",
         gbkForm(false, {"t", "", "", "", kMall + "id=1", "combo", ""}),
         kHeader + textElement("\r\nt") + kClose, "t\r\n", ""},
        {"texts are never trimmed", gbkForm(false, {" ", "", "", "", "", "", ""}),
         kHeader + textElement("\r\n ") + kClose, " \r\n", ""},
    };
    for (const ShapeCase& c : cases) {
        const Composed out = compose(c.input);
        EXPECT_EQ(out.document, c.document) << c.what;
        EXPECT_EQ(out.window.preview, c.preview) << c.what;
        // An empty expected notice means the run must raise none.
        if (c.notice.empty()) {
            EXPECT_TRUE(out.window.notices.empty()) << c.what;
        } else {
            EXPECT_EQ(out.window.notices, std::vector<std::string>{c.notice}) << c.what;
        }
    }
}

// A bad link stops composing: the document is empty, the preview holds the lines so far, and one
// error notice names which link failed.
TEST(ComposeMessage, RefusesMalformedLinksKeepingTheLinesSoFar) {
    ComposerInput<Gbk> badCoupon = fullSeparateForm();
    // The mobile coupon page given directly is refused as a coupon link.
    badCoupon.couponLink = GbkText("https://shop.m.taobao.com/shop/coupon.htm?x=1");
    Composed c = compose(badCoupon);
    EXPECT_EQ(c.document, "");
    EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n");
    EXPECT_EQ(c.window.notices, std::vector<std::string>{"错误提示！|优惠券地址格式错误！"});

    // Each of these is refused: another host, a kMall link whose query has pvid but no id, and the
    // same host over http.
    for (const std::string& order : {std::string("https://www.taobao.com/x"), kMall + "a=1&pvid=2",
                                     std::string("http://detail.tmall.com/item.htm?a=1&id=2")}) {
        ComposerInput<Gbk> badOrder = fullSeparateForm();
        badOrder.orderLink = GbkText(order);
        c = compose(badOrder);
        EXPECT_EQ(c.document, "") << order;
        // The coupon line made it into the preview, so the coupon link is handled before the order
        // link.
        EXPECT_EQ(c.window.preview, "C:\\tools\\\xB1\x5C/待发图片.bmp\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n"
                                    "优惠券：" + kMobile + "?sellerId=1&activityId=2\r\n")
            << order;
        EXPECT_EQ(c.window.notices, std::vector<std::string>{"错误提示！|下单地址格式错误！"})
            << order;
    }
}

TEST(ComposeMessage, CdataEndInAFieldCannotCloseTheTextElement) {
    ComposerInput<Gbk> in;
    // This title tries to close the CDATA section, add a picture element of its own and open a new
    // section.
    in.title =
        GbkText("a]]><EditElement type=\"1\" filepath=\"C:/x.bmp\"></EditElement><![CDATA[b");
    in.copyText = GbkText("]]]>>");
    const Composed c = compose(in);
    // "]]>" turns into "]]" plus "]]>" ending the section, "<![CDATA[" opening the next one, and
    // ">", and a reader joins them back to "]]>". For "]]]>>" that gives "]" + split + ">".
    const std::string split = "]]]]><![CDATA[>";
    EXPECT_EQ(c.document,
              kHeader +
                  textElement("\r\na" + split +
                              "<EditElement type=\"1\" filepath=\"C:/x.bmp\"></EditElement><![CDATA[b"
                              "\r\n------------------------------------\r\n]" + split + ">") +
                  kClose);
    // The preview takes the fields' bytes unsplit.
    EXPECT_EQ(c.window.preview, in.title.bytes() + "\r\n------------------------------------\r\n" +
                                    in.copyText.bytes());
}

TEST(ComposeMessage, RunDirectoryIsWrittenUnescaped) {
    ComposerInput<Gbk> in;
    in.hasPicture = true;
    RecordingWindow<Gbk> window;
    // The '&' goes into the filepath attribute as is, with no entity.
    const std::string document = composeMessage(in, GbkText("D:\\a&b"), window, window).bytes();
    EXPECT_EQ(document, kHeader + "<EditElement type=\"1\" filepath=\"D:\\a&b/待发图片.bmp\" "
                                  "shortcut=\"\"></EditElement>" + kClose);
}

// Two runs on one window match in document and preview, because each run clears first.
TEST(ComposeMessage, ComposingTwiceRebuildsThePreview) {
    RecordingWindow<Gbk> window;
    const ComposerInput<Gbk> in = fullSeparateForm();
    const std::string first = composeMessage(in, kRunDir, window, window).bytes();
    const std::string preview = window.preview;
    EXPECT_EQ(composeMessage(in, kRunDir, window, window).bytes(), first);
    EXPECT_EQ(window.preview, preview);
}

TEST(ComposeMessage, GivesTheBodyAndThePicturePathBesideTheDocument) {
    RecordingWindow<Gbk> window;
    // The Gbk template gives the document, body and picturePath apart; the document equals the
    // overload's, and the body is the text element's content.
    const ComposedMessage<Gbk> parts =
        composeMessage<Gbk>(fullSeparateForm(), kRunDir, window, window);
    EXPECT_EQ(parts.document.bytes(),
              composeMessage(fullSeparateForm(), kRunDir, window, window).bytes());
    EXPECT_EQ(parts.body.bytes(), "\r\n夏季新款T恤\r\n原价99元   券后49.9元\r\n优惠券：" + kMobile +
                                      "?sellerId=1&activityId=2\r\n下单：" + kMall + "id=612" +
                                      "\r\n------------------------------------\r\n纯棉\r\n包邮");
    EXPECT_EQ(parts.picturePath.bytes(), "C:\\tools\\\xB1\x5C/待发图片.bmp");
}

// The Unicode run: fields, run directory, preview, notices and document all in UTF-8. Its
// texts are u8 literals, which stay UTF-8 although this file's plain ones are stored in GBK;
// the ones with characters GBK lacks stay out of the assertion macros, which would store
// their spelling in GBK.
const Utf8Text kUnicodeRunDir(u8"C:\\优惠券✨工具");
const std::string kUnicodePicturePath = u8"C:\\优惠券✨工具/待发图片.bmp";
const std::string kUnicodeImage =
    u8"<EditElement type=\"1\" filepath=\"C:\\优惠券✨工具/待发图片.bmp\" "
    u8"shortcut=\"\"></EditElement>";

// The default and Gbk calls give the same bytes; the Utf8 call joins the UTF-8 directory and the
// name the same way.
TEST(StagingImagePath, IsTheRunDirectoryAndThePicturesNameInEitherEncoding) {
    EXPECT_EQ(stagingImagePath(GbkText("C:\\a")).bytes(),
              "C:\\a/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp");
    EXPECT_EQ(stagingImagePath<Gbk>(GbkText("C:\\a")).bytes(),
              "C:\\a/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp");
    EXPECT_EQ(stagingImagePath<Utf8>(kUnicodeRunDir).bytes(), kUnicodePicturePath);
}

struct ComposedUnicode {
    ComposedMessage<Utf8> message;
    RecordingWindow<Utf8> window;
};

// Runs the Utf8 template with kUnicodeRunDir, with a fresh window taking both roles.
ComposedUnicode composeUnicode(const ComposerInput<Utf8>& input) {
    ComposedUnicode out;
    out.message = composeMessage<Utf8>(input, kUnicodeRunDir, out.window, out.window);
    return out;
}

// An order link with Chinese in a parameter before the id: GBK would pair 恤's last byte with
// the "&" and find no id, so this form shows that the Unicode run reads UTF-8 characters.
ComposerInput<Utf8> everydayUnicodeForm() {
    ComposerInput<Utf8> in;
    in.hasPicture = true;
    in.title = Utf8Text(u8"🔥【爆款】纯棉T恤™ • 男女同款");
    in.originalPrice = Utf8Text("99");
    in.couponPrice = Utf8Text("49.9");
    in.couponLink = Utf8Text(kClaim + "?sellerId=1&activityId=2");
    // Only id=612 is kept; q and sku are dropped.
    in.orderLink = Utf8Text(kMall + u8"q=纯棉T恤&id=612&sku=3");
    in.copyText = Utf8Text(u8"纯棉✨透气\r\n包邮 🚚");
    return in;
}

TEST(ComposeUnicodeMessage, EverydayFormWithEmoji) {
    const ComposedUnicode c = composeUnicode(everydayUnicodeForm());
    // The same layout as the GBK run, with emoji and other characters GBK lacks kept byte for
    // byte.
    const std::string body =
        u8"\r\n🔥【爆款】纯棉T恤™ • 男女同款\r\n原价99元   券后49.9元\r\n"
        u8"优惠券：http://shop.m.taobao.com/shop/coupon.htm?sellerId=1&activityId=2\r\n"
        u8"下单：https://detail.tmall.com/item.htm?id=612\r\n"
        u8"------------------------------------\r\n纯棉✨透气\r\n包邮 🚚";
    EXPECT_EQ(c.message.document.bytes(), kHeader + kUnicodeImage +
                                              u8"<EditElement type=\"0\"><![CDATA[" + body +
                                              u8"]]></EditElement>" + kClose);
    EXPECT_EQ(c.message.body.bytes(), body);
    EXPECT_EQ(c.message.picturePath.bytes(), kUnicodePicturePath);
    const std::string preview =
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
    ComposerInput<Utf8> in;
    // Here "]]>" stands between characters several bytes long; the split leaves their bytes whole.
    in.title = Utf8Text(u8"🔥]]>✨");
    in.copyText = Utf8Text(u8"你]]]>>");
    const ComposedUnicode c = composeUnicode(in);
    const std::string split =
        u8"\r\n🔥]]]]><![CDATA[>✨\r\n------------------------------------"
        u8"\r\n你]]]]]><![CDATA[>>";
    // The body keeps "]]>" as typed; only the document splits it.
    const std::string body = u8"\r\n🔥]]>✨\r\n------------------------------------\r\n你]]]>>";
    EXPECT_EQ(c.message.document.bytes(), kHeader + textElement(split) + kClose);
    EXPECT_EQ(c.message.body.bytes(), body);
    // No picture was given, so picturePath is empty.
    EXPECT_EQ(c.message.picturePath.bytes(), "");
}

struct UnicodeRefusalCase {
    const char* what;
    ComposerInput<Utf8> input;
    std::string preview;
    std::string notice;
};

TEST(ComposeUnicodeMessage, RefusesWithItsOwnNotices) {
    ComposerInput<Utf8> badCoupon = everydayUnicodeForm();
    // The emoji in front keeps this from being a link on kClaim, so it is refused.
    badCoupon.couponLink = Utf8Text(u8"🔥https://shop.m.taobao.com/shop/coupon.htm");
    ComposerInput<Utf8> badOrder = everydayUnicodeForm();
    // The query has no id parameter.
    badOrder.orderLink = Utf8Text(kMall + u8"q=🔥&pvid=2");
    const std::string linesBeforeTheLinks =
        u8"C:\\优惠券✨工具/待发图片.bmp\r\n"
        u8"🔥【爆款】纯棉T恤™ • 男女同款\r\n"
        u8"原价99元   券后49.9元\r\n";
    // With nothing to send, the preview is left empty after its clear.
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
        // Every refusal leaves the document, body and picturePath empty together.
        EXPECT_EQ(out.message.document.bytes(), "") << c.what;
        EXPECT_EQ(out.message.body.bytes(), "") << c.what;
        EXPECT_EQ(out.message.picturePath.bytes(), "") << c.what;
        EXPECT_EQ(out.window.preview, c.preview) << c.what;
        EXPECT_EQ(out.window.notices, std::vector<std::string>{c.notice}) << c.what;
    }
}

}  // namespace
