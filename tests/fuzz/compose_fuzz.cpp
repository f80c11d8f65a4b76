// composeMessage on arbitrary form contents, in the GBK run and in the Unicode run, and the
// Unicode run's HTML Format block. An input is zero-separated fields: a picture flag (an odd
// first byte means a picture), the seven form fields in the order of the form, and the run
// directory.
#include <cstdint>
#include <string>
#include <vector>

#include "core/composer.h"
#include "core/link_rules.h"
#include "core/literals.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/fuzz/html_block_check.h"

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

class RecordingWindow : public PreviewSink, public NoticeBox {
  public:
    void clear() override {
        ++clears;
        if (!preview.empty() || !notices.empty()) clearedLate = true;
        preview.clear();
    }
    void append(const AnsiText& text) override { preview += text; }
    void show(const AnsiText& text, const AnsiText& title) override {
        notices.push_back(concatText(title, "|", text));
    }

    AnsiText preview;
    std::vector<AnsiText> notices;
    int clears = 0;
    bool clearedLate = false;
};

// What the form should produce, worked out field by field from the rules of the message, with
// the words of the run's encoding.
struct Expected {
    AnsiText preview;
    AnsiText body;
    AnsiText notice;  // "title|text" of a refusal, or empty
};

template <class Encoding>
void addPrices(const ComposerInput& in, Expected& out) {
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
bool addLinks(const ComposerInput& in, Expected& out) {
    using L = Literals<Encoding>;
    const bool separate =
        !isEmpty(in.couponLink) && !isEmpty(in.orderLink) && isEmpty(in.comboLink);
    const bool combined = isEmpty(in.couponLink) && isEmpty(in.orderLink) && !isEmpty(in.comboLink);
    if (combined) {
        out.body += concatText(L::kLineEnd, L::kComboWord, in.comboLink);
        out.preview += concatText(L::kComboWord, in.comboLink, L::kLineEnd);
    }
    if (!separate) return true;
    const CouponLinkResult coupon = normaliseCouponLink<Encoding>(in.couponLink);
    if (!coupon.ok) {
        out.notice = concatText(L::kErrorTitle, "|", L::kBadCouponLink);
        return false;
    }
    out.body += concatText(L::kLineEnd, L::kCouponWord, coupon.link);
    out.preview += concatText(L::kCouponWord, coupon.link, L::kLineEnd);
    const AnsiText order = canonicaliseOrderLink<Encoding>(in.orderLink);
    if (!isAcceptedOrderLink<Encoding>(order)) {
        out.notice = concatText(L::kErrorTitle, "|", L::kBadOrderLink);
        return false;
    }
    out.body += concatText(L::kLineEnd, L::kOrderWord, order);
    out.preview += concatText(L::kOrderWord, order, L::kLineEnd);
    return true;
}

template <class Encoding>
Expected expectedFor(const ComposerInput& in, const AnsiText& runDirectory) {
    using L = Literals<Encoding>;
    Expected out;
    if (in.hasPicture) out.preview += concatText(runDirectory, L::kStagingFileSuffix, L::kLineEnd);
    if (!isEmpty(in.title)) {
        out.body += concatText(L::kLineEnd, in.title);
        out.preview += concatText(in.title, L::kLineEnd);
    }
    addPrices<Encoding>(in, out);
    if (!addLinks<Encoding>(in, out)) return out;
    if (!isEmpty(in.copyText)) {
        out.body += concatText(L::kLineEnd, L::kSeparator, L::kLineEnd, in.copyText);
        out.preview += concatText(L::kSeparator, L::kLineEnd, in.copyText);
    }
    if (!in.hasPicture && out.body.empty()) {
        out.notice = concatText(L::kNothingToSendTitle, "|", L::kNothingToSend);
    }
    return out;
}

// Reads the document as a reader of the markup would, from the front; each piece must be
// where the format puts it.
class DocumentReader {
  public:
    explicit DocumentReader(const AnsiText& document) : document_(document) {}

    bool take(const AnsiText& piece) {
        if (document_.compare(at_, piece.size(), piece) != 0) return false;
        at_ += piece.size();
        return true;
    }
    bool atEnd() const { return at_ == document_.size(); }

    // The text of consecutive CDATA sections, joined; the reader stops after the last "]]>".
    AnsiText cdataText() {
        AnsiText text;
        do {
            const std::size_t end = document_.find(kCdataClose, at_);
            require(end != AnsiText::npos, "a CDATA section is never closed");
            text.append(document_, at_, end - at_);
            at_ = end + sizeof kCdataClose - 1;
        } while (take(kCdataOpen));
        return text;
    }

  private:
    const AnsiText& document_;
    std::size_t at_ = 0;
};

void checkDocument(const AnsiText& document, const ComposerInput& in, const AnsiText& picturePath,
                   const Expected& expected) {
    DocumentReader reader(document);
    require(reader.take(kHeader), "the document does not start with the header");
    if (in.hasPicture) {
        require(reader.take(kImageOpen) && reader.take(picturePath) && reader.take(kImageClose),
                "the image element is not the staging picture");
    }
    if (!expected.body.empty()) {
        require(reader.take(kTextOpen), "the text element does not follow");
        require(reader.cdataText() == expected.body,
                "the text element does not read back as the message body");
        require(reader.take(kTextClose), "the text element is not closed after its body");
    }
    require(reader.take(kDocumentClose) && reader.atEnd(),
            "the document does not end with the closing tag after its elements");
}

// Composes the form in one encoding and checks everything the composer gives against what
// the rules of the message say.
template <class Encoding>
ComposedMessage composeAndCheck(const ComposerInput& in, const AnsiText& runDirectory) {
    RecordingWindow window;
    ComposedMessage message = composeMessage<Encoding>(in, runDirectory, window, window);
    const Expected expected = expectedFor<Encoding>(in, runDirectory);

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
    const AnsiText picturePath =
        in.hasPicture ? concatText(runDirectory, Literals<Encoding>::kStagingFileSuffix) : "";
    require(message.picturePath == picturePath, "the picture path given is not the staging one");
    checkDocument(message.document, in, picturePath, expected);
    return message;
}

ComposerInput formFrom(const std::vector<AnsiText>& field) {
    ComposerInput in;
    in.hasPicture = !field[0].empty() && (static_cast<unsigned char>(field[0][0]) & 1) != 0;
    for (std::size_t i = 0; i < kComposerFields.size(); ++i) in.*kComposerFields[i] = field[i + 1];
    return in;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<AnsiText> field = fuzz::splitFields(data, size, 9);
    const ComposerInput in = formFrom(field);
    const AnsiText& runDirectory = field[8];

    composeAndCheck<Gbk>(in, runDirectory);
    const ComposedMessage unicode = composeAndCheck<Utf8>(in, runDirectory);
    if (!unicode.document.empty()) fuzz::checkHtmlBlock(unicode.picturePath, unicode.body, {});
    return 0;
}
