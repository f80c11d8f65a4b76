// composeMessage on arbitrary form contents, in the GBK run and in the Unicode run, the
// Unicode run's HTML Format block, and the generated message's plain text, which is the text
// that block shows. An input is zero-separated fields: a picture flag (an odd
// first byte means a picture), the seven form fields in the order of the form, and the run
// directory.
#include <cstdint>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "core/message/generate.h"
#include "core/message/link_rules.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/html_block_check.h"
#include "tests/support/html_format.h"

namespace {

using namespace cp;
using fuzz::require;

// The markup as a QQ reader expects it, spelled out here rather than taken from the tool.
constexpr char kHeader[] = "<QQRichEditFormat><Info version=\"1001\"></Info>";
constexpr char kImageOpen[] = "<EditElement type=\"1\" filepath=\"";
constexpr char kImageClose[] = "\" shortcut=\"\"></EditElement>";
constexpr char kTextOpen[] = "<EditElement type=\"0\"><![CDATA[";
constexpr char kCdataClose[] = "]]>";
constexpr char kCdataOpen[] = "<![CDATA[";
constexpr char kTextClose[] = "</EditElement>";
constexpr char kDocumentClose[] = "</QQRichEditFormat>";

// The notice "title|text" as the recording window writes it.
template <class Encoding>
Text<Encoding> noticeOf(const Text<Encoding>& title, const Text<Encoding>& text) {
    return concatText(title, Text<Encoding>("|"), text);
}

template <class Encoding>
class RecordingWindow : public PreviewSink<Encoding>, public NoticeBox<Encoding> {
  public:
    void clear() override {
        ++clears;
        if (!preview.empty() || !notices.empty()) clearedLate = true;
        preview.clear();
    }
    void append(const Text<Encoding>& text) override { preview += text; }
    void show(const Text<Encoding>& text, const Text<Encoding>& title) override {
        notices.push_back(noticeOf(title, text));
    }

    Text<Encoding> preview;
    std::vector<Text<Encoding>> notices;
    int clears = 0;
    bool clearedLate = false;
};

// What the form should produce, worked out field by field from the rules of the message, with
// the words of the run's encoding.
template <class Encoding>
struct Expected {
    Text<Encoding> preview;
    Text<Encoding> body;
    Text<Encoding> notice;  // "title|text" of a refusal, or empty
};

template <class Encoding>
void addPrices(const ComposerInput<Encoding>& in, Expected<Encoding>& out) {
    using L = Literals<Encoding>;
    if (!isEmpty(in.originalPrice)) {
        out.body +=
            concatText(L::kLineEnd, L::kOriginalPriceWord, in.originalPrice, L::kCurrencyWord);
        out.preview += concatText(L::kOriginalPriceWord, in.originalPrice, L::kCurrencyWord);
    }
    if (!isEmpty(in.couponPrice)) {
        out.body += concatText(L::kCouponPriceWord, in.couponPrice, L::kCurrencyWord);
        out.preview +=
            concatText(L::kCouponPriceWord, in.couponPrice, L::kCurrencyWord, L::kLineEnd);
    }
}

// False when a malformed link abandons the message.
template <class Encoding>
bool addLinks(const ComposerInput<Encoding>& in, Expected<Encoding>& out) {
    using L = Literals<Encoding>;
    const bool separate =
        !isEmpty(in.couponLink) && !isEmpty(in.orderLink) && isEmpty(in.comboLink);
    const bool combined = isEmpty(in.couponLink) && isEmpty(in.orderLink) && !isEmpty(in.comboLink);
    if (combined) {
        out.body += concatText(L::kLineEnd, L::kComboWord, in.comboLink);
        out.preview += concatText(L::kComboWord, in.comboLink, L::kLineEnd);
    }
    if (!separate) return true;
    const CouponLinkResult<Encoding> coupon = normaliseCouponLink(in.couponLink);
    if (!coupon.ok) {
        out.notice = noticeOf<Encoding>(L::kErrorTitle, L::kBadCouponLink);
        return false;
    }
    out.body += concatText(L::kLineEnd, L::kCouponWord, coupon.link);
    out.preview += concatText(L::kCouponWord, coupon.link, L::kLineEnd);
    const Text<Encoding> order = canonicaliseOrderLink(in.orderLink);
    if (!isAcceptedOrderLink(order)) {
        out.notice = noticeOf<Encoding>(L::kErrorTitle, L::kBadOrderLink);
        return false;
    }
    out.body += concatText(L::kLineEnd, L::kOrderWord, order);
    out.preview += concatText(L::kOrderWord, order, L::kLineEnd);
    return true;
}

template <class Encoding>
Expected<Encoding> expectedFor(const ComposerInput<Encoding>& in,
                               const Text<Encoding>& runDirectory) {
    using L = Literals<Encoding>;
    Expected<Encoding> out;
    if (in.hasPicture) {
        out.preview += concatText(runDirectory, L::kStagingFileSuffix, L::kLineEnd);
    }
    if (!isEmpty(in.title)) {
        out.body += concatText(L::kLineEnd, in.title);
        out.preview += concatText(in.title, L::kLineEnd);
    }
    addPrices(in, out);
    if (!addLinks(in, out)) return out;
    if (!isEmpty(in.copyText)) {
        out.body += concatText(L::kLineEnd, L::kSeparator, L::kLineEnd, in.copyText);
        out.preview += concatText(L::kSeparator, L::kLineEnd, in.copyText);
    }
    if (!in.hasPicture && out.body.empty()) {
        out.notice = noticeOf<Encoding>(L::kNothingToSendTitle, L::kNothingToSend);
    }
    return out;
}

// Reads the document's bytes as a reader of the markup would, from the front; each piece must
// be where the format puts it.
class DocumentReader {
  public:
    explicit DocumentReader(const std::string& document) : document_(document) {}

    bool take(const std::string& piece) {
        if (document_.compare(at_, piece.size(), piece) != 0) return false;
        at_ += piece.size();
        return true;
    }
    bool atEnd() const { return at_ == document_.size(); }

    // The text of consecutive CDATA sections, joined; the reader stops after the last "]]>".
    std::string cdataText() {
        std::string text;
        do {
            const std::size_t end = document_.find(kCdataClose, at_);
            require(end != std::string::npos, "a CDATA section is never closed");
            text.append(document_, at_, end - at_);
            at_ = end + sizeof kCdataClose - 1;
        } while (take(kCdataOpen));
        return text;
    }

  private:
    const std::string& document_;
    std::size_t at_ = 0;
};

template <class Encoding>
void checkDocument(const Text<Encoding>& document, const ComposerInput<Encoding>& in,
                   const Text<Encoding>& picturePath, const Expected<Encoding>& expected) {
    DocumentReader reader(document.bytes());
    require(reader.take(kHeader), "the document does not start with the header");
    if (in.hasPicture) {
        require(
            reader.take(kImageOpen) && reader.take(picturePath.bytes()) && reader.take(kImageClose),
            "the image element is not the staging picture");
    }
    if (!expected.body.empty()) {
        require(reader.take(kTextOpen), "the text element does not follow");
        require(reader.cdataText() == expected.body.bytes(),
                "the text element does not read back as the message body");
        require(reader.take(kTextClose), "the text element is not closed after its body");
    }
    require(reader.take(kDocumentClose) && reader.atEnd(),
            "the document does not end with the closing tag after its elements");
}

// Composes the form in one encoding and checks everything the composer gives against what
// the rules of the message say.
template <class Encoding>
ComposedMessage<Encoding> composeAndCheck(const ComposerInput<Encoding>& in,
                                          const Text<Encoding>& runDirectory) {
    RecordingWindow<Encoding> window;
    ComposedMessage<Encoding> message = composeMessage<Encoding>(in, runDirectory, window, window);
    const Expected<Encoding> expected = expectedFor(in, runDirectory);

    require(window.clears == 1 && !window.clearedLate, "the preview is not cleared first");
    require(window.preview == expected.preview, "the preview is not the lines of the form");
    if (message.document.empty()) {
        require(message.body.empty() && message.picturePath.empty(),
                "a refusal still gives a body or a picture path");
        require(window.notices.size() == 1, "a refusal came without exactly one notice");
        require(window.notices.front() == expected.notice, "a refusal with the wrong notice");
        return message;
    }
    require(window.notices.empty(), "a document came with a notice");
    require(expected.notice.empty(), "a document was made from a form that must be refused");
    require(message.body == expected.body, "the body given is not the message's text");
    const Text<Encoding> picturePath =
        in.hasPicture ? concatText(runDirectory, Literals<Encoding>::kStagingFileSuffix)
                      : Text<Encoding>();
    require(message.picturePath == picturePath, "the picture path given is not the staging one");
    checkDocument(message.document, in, picturePath, expected);
    return message;
}

// The fields' bytes read as a form in Encoding.
template <class Encoding>
ComposerInput<Encoding> formFrom(const std::vector<std::string>& field) {
    ComposerInput<Encoding> in;
    in.hasPicture = !field[0].empty() && (static_cast<unsigned char>(field[0][0]) & 1) != 0;
    for (std::size_t i = 0; i < kComposerFields<Encoding>.size(); ++i) {
        in.*kComposerFields<Encoding>[i] = Text<Encoding>(field[i + 1]);
    }
    return in;
}

// The text a reader of the HTML Format block sees in its fragment: the picture's element left
// out, each <br> a CR LF, each entity its character.
std::string shownText(const std::string& block, bool picture) {
    const test::HtmlDescription d = test::readHtmlDescription(block);
    require(d.readable && d.startFragment <= d.endFragment && d.endFragment <= block.size(),
            "the generated block's description does not read");
    std::string fragment = block.substr(d.startFragment, d.endFragment - d.startFragment);
    if (picture) fragment.erase(0, fragment.find("\">") + 2);
    const std::pair<const char*, const char*> shown[] = {
        {"<br>", "\r\n"}, {"&nbsp;", " "}, {"&amp;", "&"},
        {"&lt;", "<"},    {"&gt;", ">"},   {"&quot;", "\""},
    };
    std::string text;
    for (std::size_t at = 0; at < fragment.size();) {
        bool replaced = false;
        for (const auto& [markup, character] : shown) {
            const std::size_t length = std::char_traits<char>::length(markup);
            if (fragment.compare(at, length, markup) != 0) continue;
            text += character;
            at += length;
            replaced = true;
            break;
        }
        if (!replaced) text += fragment[at++];
    }
    return text;
}

// For the test, the GBK document's text is the UTF-8 one's bytes: only the UTF-8 run is checked.
GbkText sameBytes(const Utf8Text& text) {
    return GbkText(text.bytes());
}

// The generated message's plain text is what its HTML shows, but for a tab, which the HTML
// shows as four spaces, and the line break the HTML begins with under the picture.
void checkPlainText(const ComposerInput<Utf8>& in, const Utf8Text& runDirectory,
                    const ComposedMessage<Utf8>& composed) {
    const GeneratedMessage message =
        generateMessage(in, {runDirectory, GbkText(runDirectory.bytes())}, &sameBytes);
    const std::string& plain = message.documents.plainText.bytes();
    if (composed.document.empty()) {
        require(plain.empty(), "a refused message has a plain text");
        return;
    }
    std::string expected = composed.body.bytes().compare(0, 2, "\r\n") == 0 ? "\r\n" : "";
    for (const char c : plain) expected += c == '\t' ? std::string(4, ' ') : std::string(1, c);
    require(shownText(message.documents.html.text(), in.hasPicture) == expected,
            "the plain text is not the text the HTML shows");
    for (std::size_t at = plain.find_first_of("\r\n"); at != std::string::npos;
         at = plain.find_first_of("\r\n", at + 2)) {
        require(plain.compare(at, 2, "\r\n") == 0, "a line of the plain text ends otherwise");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> field = fuzz::splitFields(data, size, 9);
    const std::string& runDirectory = field[8];

    composeAndCheck(formFrom<Gbk>(field), GbkText(runDirectory));
    const ComposerInput<Utf8> unicodeForm = formFrom<Utf8>(field);
    const ComposedMessage<Utf8> unicode = composeAndCheck(unicodeForm, Utf8Text(runDirectory));
    if (!unicode.document.empty()) fuzz::checkHtmlBlock(unicode.picturePath, unicode.body, {});
    checkPlainText(unicodeForm, Utf8Text(runDirectory), unicode);
    return 0;
}
