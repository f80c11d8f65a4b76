// Fields no one means to type but anyone can paste: megabytes, characters GBK lacks, a
// surrogate pair cut off at the end, every control character, markup and CDATA ends. Each
// generate either refuses with the right message or publishes documents that an XML reader
// takes apart into the picture and exactly the body the fields were given; no box loses a
// character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/desktop.h"
#include "tests/app/expected_documents.h"
#include "tests/app/form_layout.h"
#include "tests/app/started_tool.h"
#include "tests/app/test_pictures.h"
#include "tests/app/user_input.h"
#include "tests/faults/fault_support.h"
#include "tests/support/code_page_text.h"

namespace cp::e2e {
namespace {

using C = ControlId;

constexpr size_t kMiB = 1024 * 1024;
const std::wstring kBadCoupon = L"优惠券地址格式错误！";
const std::wstring kBadOrder = L"下单地址格式错误！";

// Lines of Chinese and ASCII text in UTF-8 up to exactly `length` bytes, no character cut in
// half; withLineBreaks for the multi-line boxes.
std::string longText(size_t length, bool withLineBreaks) {
    const std::string piece = withLineBreaks ? u8"领券立减90元，手慢无！Soft & warm.\r\n"
                                             : u8"加厚珊瑚绒毛毯 双人床盖毯 ";
    std::string text;
    text.reserve(length);
    while (text.size() + piece.size() <= length) text += piece;
    text.append(length - text.size(), '.');
    return text;
}

std::string everyControlCharacter() {
    std::string text;
    for (char c = 1; c < 32; ++c) text += c;
    return text + '\x7F';
}

// What Windows' conversion to code page 936 makes of UTF-8 text: the GBK document's bytes.
std::string gbkOf(const std::string& utf8) {
    return test::narrowByWindows(936, test::wideByWindows(CP_UTF8, utf8));
}

// What a generate does with a form. The link rules look for the marketplace's pages anywhere
// in a link, so whatever stands around a recognised page goes along.
enum class Outcome { publishes, refusesCoupon, refusesOrder };

// The form's texts in UTF-8, set into the boxes as every character.
struct HostileForm {
    const char* what;
    FormTexts form;
    Outcome outcome;
};

// The body of a document whose form holds only links: the preview after the picture's line,
// each line behind CR LF instead of before it.
std::string bodyOfLinksOnly(const std::string& preview, const std::string& pictureLine) {
    std::string lines = preview.substr(pictureLine.size());
    if (lines.size() >= 2) lines.resize(lines.size() - 2);
    return "\r\n" + lines;
}

class HostileFields : public StartedTool {
  protected:
    void SetUp() override {
        StartedTool::SetUp();
        ASSERT_TRUE(pastePicture(tool, patternBitmap(24, 16, screenDepth())));
    }

    // Fills the form, generates and checks what came of it.
    void generateFrom(const HostileForm& c) {
        SCOPED_TRACE(c.what);
        fillInUtf8(tool, c.form);
        const std::string placedBefore = "placed before generating";
        ASSERT_TRUE(putTextOnClipboard(placedBefore));

        tool.push(C::按钮1);

        // A refusal's message, or the whole message: the HTML Format is stored last. Looked at
        // without opening the clipboard, which waits until the tool has closed it.
        ASSERT_TRUE(eventually(
            [&] {
                return hasMessageBox(tool.processId()) || IsClipboardFormatAvailable(htmlFormat());
            },
            kWorkPatience))
            << "neither a document nor a message";
        if (hasMessageBox(tool.processId())) {
            const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
            ASSERT_TRUE(box.has_value());
            expectRefusal(c.outcome, *box);
            ASSERT_TRUE(closeMessageBox(box->dialog));
            const std::optional<ClipboardBlock> text = clipboardBlock(CF_TEXT);
            ASSERT_TRUE(text.has_value());
            EXPECT_EQ(text->text, placedBefore) << "a refusal leaves the clipboard alone";
        } else {
            EXPECT_TRUE(c.outcome == Outcome::publishes) << "published what must be refused";
            ASSERT_TRUE(tool.handledEverythingPosted());
            expectDocumentsOf(c.form);
        }
        const FormTexts after = readFormInUtf8(tool);
        for (size_t i = 0; i < kInputBoxes.size(); ++i) {
            EXPECT_TRUE(textOf(after, i) == textOf(c.form, i))
                << "box " << kInputBoxes[i] << " holds " << textOf(after, i).size() << " of "
                << textOf(c.form, i).size() << " bytes given";
        }
    }

  private:
    static const std::string& textOf(const FormTexts& form, size_t box) {
        const std::string* texts[] = {&form.title,      &form.originalPrice, &form.couponPrice,
                                      &form.couponLink, &form.orderLink,     &form.comboLink,
                                      &form.copyText};
        return *texts[box];
    }

    static void expectRefusal(Outcome outcome, const MessageBoxView& box) {
        EXPECT_EQ(box.title, "错误提示！");
        EXPECT_EQ(box.buttonCount, 1);
        switch (outcome) {
            case Outcome::refusesCoupon:
                EXPECT_TRUE(box.wideText == kBadCoupon) << box.text;
                break;
            case Outcome::refusesOrder:
                EXPECT_TRUE(box.wideText == kBadOrder) << box.text;
                break;
            case Outcome::publishes:
                ADD_FAILURE() << "refused a form it must publish: " << box.text;
                break;
        }
    }

    // The Unicode document carries the body of the fields given; the GBK document the same
    // body as code page 936 makes it.
    void expectDocumentsOf(const FormTexts& given) const {
        const std::string folder = test::narrowByWindows(CP_UTF8, tool.folder().widePath());
        const bool separateLinks =
            !given.couponLink.empty() && !given.orderLink.empty() && given.comboLink.empty();
        const std::string body =
            separateLinks
                ? bodyOfLinksOnly(test::narrowByWindows(CP_UTF8, tool.wideText(C::编辑框9)),
                                  folder + u8"/待发图片.bmp\r\n")
                : bodyWithoutSeparateLinks(given, BodyEncoding::utf8);
        const std::optional<ClipboardBlock> unicode = clipboardBlock(unicodeRichFormat());
        const std::optional<ClipboardBlock> gbk = clipboardBlock(richFormat());
        ASSERT_TRUE(unicode.has_value() && gbk.has_value()) << "a document is missing";
        const struct {
            const char* which;
            ReadDocument read;
            std::string picture;
            std::string body;
        } documents[] = {
            {"the Unicode document", readRichDocument(unicode->text), folder + u8"/待发图片.bmp",
             body},
            {"the GBK document", readRichDocument(gbk->text), gbkOf(folder) + "/待发图片.bmp",
             gbkOf(body)},
        };
        for (const auto& document : documents) {
            SCOPED_TRACE(document.which);
            ASSERT_TRUE(document.read.wellFormed) << "not a document an XML reader takes apart";
            EXPECT_EQ(document.read.imageElements, 1) << "the picture and no other";
            EXPECT_EQ(document.read.imagePath, document.picture);
            EXPECT_TRUE(document.read.body == document.body)
                << "the body differs from the fields' (" << document.read.body.size() << " of "
                << document.body.size() << " bytes)";
        }
    }
};

TEST_F(HostileFields, MarkupAndCdataEndsInEveryFieldStayText) {
    const std::string image =
        "<EditElement type=\"1\" filepath=\"C:/x.bmp\" shortcut=\"\">"
        "</EditElement>";
    const HostileForm cases[] = {
        {"markup in every field but the separate links",
         {"a]]>b" + image + "<![CDATA[c", "]]>", "<![CDATA[39]]>", "", "",
          "https://s.click.taobao.com/t?e=]]></EditElement></QQRichEditFormat>",
          "</EditElement>" + image + "]]]]>>&amp;<x/>\r\n]]>"},
         Outcome::publishes},
        {"a CDATA end in the coupon link",
         {"", "", "", "https://evil.example/]]>" + image, "https://item.taobao.com/item.htm?id=1",
          "", ""},
         Outcome::refusesCoupon},
        {"markup after the coupon link's values and in the order link",
         {"", "", "",
          "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1]]>" + image +
              "&activityId=2]]>",
          "https://item.taobao.com/item.htm?id=600123]]>" + image, "", ""},
         Outcome::publishes},
        {"an order link of markup only",
         {"", "", "", "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2",
          image + "]]>", "", ""},
         Outcome::refusesOrder},
    };
    for (const HostileForm& c : cases) generateFrom(c);
}

TEST_F(HostileFields, ControlCharactersAndCharactersGbkLacksAreKept) {
    const std::string controls = everyControlCharacter();
    // Emoji, signs GBK lacks or has a best fit for, the replacement character, a private-use
    // character, a byte-order mark and a noncharacter.
    const std::string notGbk = u8"🔥✨™•¥\uFFFD\uE000\uFEFF\uFFFF";
    const HostileForm cases[] = {
        {"every control character in every field but the separate links",
         {"a" + controls + "b", controls, controls + "9", "", "", "https://x/" + controls,
          controls + "\r\n" + controls},
         Outcome::publishes},
        {"characters GBK lacks in every field but the separate links",
         {notGbk + u8"珊瑚绒", notGbk, notGbk, "", "", notGbk, u8"文案" + notGbk + "\r\n" + notGbk},
         Outcome::publishes},
        {"control characters in the coupon link",
         {"", "", "", "https://taoquan.taobao.com/coupon/unify_apply.htm?" + controls,
          "https://item.taobao.com/item.htm?id=1", "", ""},
         Outcome::publishes},
        {"control characters and no coupon page",
         {"", "", "", controls + "https://taoquan.taobao.com/coupon/list.htm",
          "https://item.taobao.com/item.htm?id=1", "", ""},
         Outcome::refusesCoupon},
        {"characters GBK lacks in the separate links",
         {"", "", "",
          notGbk + "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1&activityId=2",
          "https://item.taobao.com/item.htm?x=" + notGbk + "&id=60012" + notGbk, "", ""},
         Outcome::publishes},
    };
    for (const HostileForm& c : cases) generateFrom(c);
}

// A character beyond the Basic Multilingual Plane whose second half was cut off: the box keeps
// what it was given, the Unicode document carries U+FFFD, which UTF-8 can hold, in its place,
// and the GBK document "?".
TEST_F(HostileFields, ASurrogatePairCutOffAtTheEndIsKeptInTheBoxAndMarkedInTheDocuments) {
    const std::wstring title = L"珊瑚绒" + std::wstring(1, wchar_t(0xD83D));
    tool.setWideText(C::编辑框1, title);
    ASSERT_TRUE(putTextOnClipboard("before generating"));
    tool.push(C::按钮1);
    ASSERT_TRUE(waitForRichDocument().has_value()) << "no message on the clipboard";
    const std::string folder = test::narrowByWindows(CP_UTF8, tool.folder().widePath());
    const ReadDocument unicode = readRichDocument(clipboardBlock(unicodeRichFormat())->text);
    EXPECT_TRUE(unicode.wellFormed);
    EXPECT_EQ(unicode.body,
              u8"\r\n珊瑚绒"
              "\xEF\xBF\xBD");
    const ReadDocument gbk = readRichDocument(clipboardBlock(richFormat())->text);
    EXPECT_TRUE(gbk.wellFormed);
    EXPECT_EQ(gbk.body, "\r\n珊瑚绒?");
    EXPECT_TRUE(tool.wideText(C::编辑框1) == title) << "the box lost the half it was given";
}

// A paragraph of the read-out box takes Wine's edit box time quadratic in its length to wrap
// (128 KiB: seconds, 1 MiB: minutes), and a one-line field is one paragraph of the preview: the
// generate takes a megabyte of copy text in lines and 64 KiB in each one-line field.
TEST_F(HostileFields, MegabyteFieldsAreKeptWholeAndPublishedWhole) {
    const std::string line = longText(kMiB, false);
    const std::string lines = longText(kMiB, true);
    for (ControlId box : kInputBoxes) {
        const std::wstring text = test::wideByWindows(CP_UTF8, box == C::编辑框7 ? lines : line);
        tool.setWideText(box, text);
        EXPECT_TRUE(tool.wideText(box) == text)
            << "box " << box << " holds " << tool.wideText(box).size() << " of " << text.size()
            << " characters";
        tool.setWideText(box, L"");
    }
    const std::string field = longText(64 * 1024, false);
    generateFrom({"a megabyte of copy text, 64 KiB in the other fields but the separate links",
                  {field, field, field, "", "", field, lines},
                  Outcome::publishes});
}

TEST_F(HostileFields, MegabytePastedIntoABoxIsKeptWhole) {
    struct Paste {
        ControlId box;
        std::string text;
    };
    const Paste pastes[] = {{C::编辑框1, longText(kMiB, false)},
                            {C::编辑框7, longText(kMiB, true)}};
    for (const Paste& paste : pastes) {
        SCOPED_TRACE(paste.box);
        const std::wstring text = test::wideByWindows(CP_UTF8, paste.text);
        tool.setWideText(paste.box, L"");
        ASSERT_TRUE(putUnicodeTextOnClipboard(text));
        ASSERT_TRUE(tool.click(paste.box));
        ASSERT_TRUE(tool.focusReaches(paste.box));
        ASSERT_TRUE(tool.keyWith(VK_CONTROL, 'V'));
        EXPECT_TRUE(eventually([&] { return tool.wideText(paste.box).size() >= text.size(); },
                               kWorkPatience));
        EXPECT_TRUE(tool.wideText(paste.box) == text) << "holds " << tool.wideText(paste.box).size()
                                                      << " of " << text.size() << " characters";
    }
}

}  // namespace
}  // namespace cp::e2e
