#include "core/promotion/reader.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "core/promotion/lines.h"
#include "core/promotion/links.h"
#include "core/promotion/price_boxes.h"
#include "core/promotion/prices.h"
#include "core/promotion/text.h"
#include "core/promotion/titles.h"
#include "core/text/distinct_texts.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"

namespace cp {
namespace {

using namespace promotion;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// What the copy text needs to know of a line once every line is read.
struct LineFacts {
    bool blank : 1;
    bool passCode : 1;
    // A separator or a label alone.
    bool leftOut : 1;
    // Nothing but its prices and at most a tag: 【价格】原价249，券后199.
    bool onlyPrices : 1;
    bool originalPrice : 1;
    bool couponPrice : 1;
    bool linkUsed : 1;
};

struct TitleFound {
    std::string title;  // in UTF-8
    std::size_t line;
};

// Reads a text a line at a time and keeps only what the fill needs, a few bits for each line:
// the links and the prices it found, and the first title of each kind.
class TextReader {
  public:
    TextReader(const Vocabulary& words, const DistinctTexts& altTexts, std::size_t lines)
        : words_(words), altTexts_(altTexts) {
        lines_.reserve(lines);
    }

    void read(std::string_view given, std::size_t index);
    bool holdsItem() const { return holdsItem_; }
    PromotionReading fill(std::string_view text);

  private:
    void findTitles(std::u32string& rest, const LinePrices& found, bool mayHoldTitle, bool altText,
                    LineFacts& facts, std::size_t index);
    void fillLinks(PromotionReading& reading);
    std::optional<std::size_t> fillTitle(PromotionReading& reading) const;
    bool goesIntoCopyText(std::size_t index, std::optional<std::size_t> titleLine) const;
    void fillCopyText(std::string_view text, std::optional<std::size_t> titleLine,
                      PromotionReading& reading) const;

    const Vocabulary& words_;
    const DistinctTexts& altTexts_;
    std::vector<LineFacts> lines_;
    LinkTally links_;
    std::vector<std::size_t> lineOfLink_;
    PriceBoxes prices_;
    std::optional<TitleFound> inCornerBrackets_;
    std::optional<TitleFound> inLenticularLine_;
    std::optional<TitleFound> leftOver_;
    std::optional<PriceField> carriedPrice_;
    LinkLabel carriedLink_ = LinkLabel::none;
    bool holdsItem_ = false;
};

void TextReader::read(std::string_view given, std::size_t index) {
    LineFacts facts{};
    std::u32string rest = decoded(given);
    const bool altText = altTexts_.size() > 0 && altTexts_.holds(encoded(trimmed(rest)));
    normalise(rest, words_);
    facts.blank = isBlank(rest);
    const std::vector<LinkOnLine> links = linksOnLine(given, rest, carriedLink_, words_);
    for (const LinkOnLine& link : links) {
        const std::string_view text = given.substr(link.byteFrom, link.byteTo - link.byteFrom);
        links_.add(text, link.label);
        lineOfLink_.push_back(index);
        holdsItem_ = holdsItem_ || isMarketplaceLink(text);
        blankOut(rest, link.labelFrom, link.to);
    }
    const LinePrices found = pricesOnLine(rest, carriedPrice_, words_);
    facts.passCode = holdsPassCode(rest);
    const LabelAlone alone =
        links.empty() && found.prices.empty() ? labelAlone(rest, words_) : LabelAlone();
    facts.leftOut = isSeparator(rest) || alone.only;
    holdsItem_ = holdsItem_ || facts.passCode;
    const PriceBoxes::OnLine onLine = prices_.count(rest, found);
    holdsItem_ = holdsItem_ || onLine.labelled;
    facts.originalPrice = onLine.originalPrice;
    facts.couponPrice = onLine.couponPrice;
    const bool mayHoldTitle = !facts.blank && !facts.passCode && !facts.leftOut && !altText &&
                              !holdsWord(rest, words_.instructions);
    findTitles(rest, found, mayHoldTitle, altText, facts, index);
    facts.onlyPrices = facts.onlyPrices && links.empty();
    lines_.push_back(facts);
    if (!facts.blank) {
        carriedPrice_ = alone.price;
        carriedLink_ = alone.link;
    }
}

// The first title of each kind, and whether the line is nothing but prices. rest: the line
// with its links out; its prices and tags are then taken out of it, and then, for a title, a
// chat program's placeholders, which stay in the copy text. altText: the line is a picture's alt
// text, which gives no title.
void TextReader::findTitles(std::u32string& rest, const LinePrices& found, bool mayHoldTitle,
                            bool altText, LineFacts& facts, std::size_t index) {
    if (!inCornerBrackets_ && !altText) {
        if (auto title = titleInCornerBrackets(rest)) {
            inCornerBrackets_ = TitleFound{encoded(*title), index};
        }
    }
    const bool givesPrice = facts.originalPrice || facts.couponPrice;
    const bool wanted = mayHoldTitle && (!inLenticularLine_ || !leftOver_);
    if (!givesPrice && !wanted) return;
    takeOutPricesAndTags(rest, found.prices, words_);
    std::u32string& left = rest;
    tidy(left);
    facts.onlyPrices = !holdsLetter(left, 0, left.size()) || isShortTag(left);
    if (!mayHoldTitle) return;
    if (takeOutChatPlaceholders(left, words_)) tidy(left);
    if (!inLenticularLine_) {
        if (auto title = titleInLenticularLine(left)) {
            inLenticularLine_ = TitleFound{encoded(*title), index};
        }
    }
    if (!leftOver_ && isTitleLeftOver(left, words_)) {
        leftOver_ = TitleFound{encoded(left), index};
    }
}

void TextReader::fillLinks(PromotionReading& reading) {
    LinkFill fill = links_.fill();
    ComposerInput<Utf8>& fields = reading.fields;
    fields.couponLink = Utf8Text(std::move(fill.couponLink));
    fields.orderLink = Utf8Text(std::move(fill.orderLink));
    fields.comboLink = Utf8Text(std::move(fill.comboLink));
    for (std::size_t k = 0; k < lineOfLink_.size(); ++k) {
        if (fill.used[k]) lines_[lineOfLink_[k]].linkUsed = true;
    }
    for (std::string& doubt : fill.doubts) reading.doubts.push_back(Utf8Text(std::move(doubt)));
}

// The title in this order: in 「」, a line that is only 【…】, the first line left over.
std::optional<std::size_t> TextReader::fillTitle(PromotionReading& reading) const {
    for (const std::optional<TitleFound>* found :
         {&inCornerBrackets_, &inLenticularLine_, &leftOver_}) {
        if (!*found) continue;
        reading.fields.title = Utf8Text((*found)->title);
        return (*found)->line;
    }
    return std::nullopt;
}

// Whether a line goes into the copy text: every line but those the fields took, the
// separators and the labels; the pass code's line always, whole.
bool TextReader::goesIntoCopyText(std::size_t index, std::optional<std::size_t> titleLine) const {
    const LineFacts& line = lines_[index];
    if (line.passCode) return true;
    if (line.leftOut || line.linkUsed || titleLine == index) return false;
    const bool priceUsed = (line.originalPrice && prices_.filled(PriceField::original)) ||
                           (line.couponPrice && prices_.filled(PriceField::coupon));
    return !(priceUsed && line.onlyPrices);
}

// The lines in order, "\r\n" between them; a run of blank lines between two of them becomes
// one, and none stays at either end.
void TextReader::fillCopyText(std::string_view text, std::optional<std::size_t> titleLine,
                              PromotionReading& reading) const {
    std::string copy;
    bool blankBefore = false;
    forEachLine(text, [&](std::string_view line, std::size_t index) {
        if (lines_[index].blank) {
            blankBefore = !copy.empty();
            return;
        }
        if (!goesIntoCopyText(index, titleLine)) return;
        if (!copy.empty()) copy += blankBefore ? "\r\n\r\n" : "\r\n";
        copy += line;
        blankBefore = false;
    });
    reading.fields.copyText = Utf8Text(std::move(copy));
}

PromotionReading TextReader::fill(std::string_view text) {
    PromotionReading reading;
    ComposerInput<Utf8>& fields = reading.fields;
    prices_.fill(PriceField::original, literal::utf8::kDoubtOriginalPrice.bytes(),
                 fields.originalPrice, reading.doubts);
    prices_.fill(PriceField::coupon, literal::utf8::kDoubtCouponPrice.bytes(), fields.couponPrice,
                 reading.doubts);
    fillLinks(reading);
    const std::optional<std::size_t> titleLine = fillTitle(reading);
    fillCopyText(text, titleLine, reading);
    return reading;
}

std::string_view withoutByteOrderMark(const std::string& text) {
    const std::string_view view(text);
    return startsWith(view, kByteOrderMark) ? view.substr(kByteOrderMark.size()) : view;
}

}  // namespace

std::optional<PromotionReading> readPromotionText(const Utf8Text& text,
                                                  const std::vector<Utf8Text>& pictureAltTexts) {
    const Vocabulary words;
    DistinctTexts altTexts;
    for (const Utf8Text& alt : pictureAltTexts) {
        const std::u32string characters = decoded(alt.bytes());
        const std::u32string_view trimmedAlt = trimmed(characters);
        if (!trimmedAlt.empty()) altTexts.add(encoded(trimmedAlt));
    }
    const std::string_view body = withoutByteOrderMark(text.bytes());
    std::size_t lines = 0;
    forEachLine(body, [&lines](std::string_view, std::size_t) { ++lines; });
    TextReader reader(words, altTexts, lines);
    forEachLine(body,
                [&reader](std::string_view line, std::size_t index) { reader.read(line, index); });
    if (!reader.holdsItem()) return std::nullopt;
    return reader.fill(body);
}

Utf8Text normalisedPromotionText(const Utf8Text& text) {
    const Vocabulary words;
    std::u32string characters = decoded(text.bytes());
    normalise(characters, words);
    return Utf8Text(withNumbersAsAmounts(characters, words));
}

Utf8Text promotionTextWithinLimit(const Utf8Text& text) {
    const std::string& bytes = text.bytes();
    if (bytes.size() <= kPromotionTextLimit) return text;
    // A well-formed character never begins inside another one, so the one the limit falls in,
    // if any, begins among the three bytes before it.
    std::size_t cut = kPromotionTextLimit;
    for (std::size_t at = kPromotionTextLimit - 3; at < kPromotionTextLimit; ++at) {
        if (at + Utf8::characterAt(bytes, at, Utf8::Reading::strict).length > cut) {
            cut = at;
            break;
        }
    }
    return Utf8Text(bytes.substr(0, cut));
}

std::optional<PromotionReading> readPromotionTextWithinLimit(
    const Utf8Text& text, const std::vector<Utf8Text>& pictureAltTexts) {
    if (text.size() <= kPromotionTextLimit) return readPromotionText(text, pictureAltTexts);
    std::optional<PromotionReading> reading =
        readPromotionText(promotionTextWithinLimit(text), pictureAltTexts);
    if (reading) reading->doubts.insert(reading->doubts.begin(), literal::utf8::kDoubtTextCut);
    return reading;
}

Utf8Text doubtsNotice(const std::vector<Utf8Text>& doubts) {
    const std::size_t listed = std::min(doubts.size(), kMostDoubtsListed);
    Utf8Text notice;
    for (std::size_t i = 0; i < listed; ++i) {
        if (i > 0) notice += literal::utf8::kLineEnd;
        notice += doubts[i];
    }
    if (listed < doubts.size()) {
        notice += literal::utf8::kLineEnd;
        notice += literal::utf8::kDoubtsNotListedBefore;
        notice += Utf8Text(std::to_string(doubts.size() - listed));
        notice += literal::utf8::kDoubtsNotListedAfter;
    }
    return notice;
}

}  // namespace cp
