#include "core/promotion/reader.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/distinct_texts.h"
#include "core/text/literals.h"
#include "core/promotion/links.h"
#include "core/promotion/prices.h"
#include "core/promotion/text.h"
#include "core/text/text_primitives.h"

namespace cp {
namespace {

using namespace promotion;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The most characters of a label that stands alone on its line: 优惠券下单链接.
constexpr std::size_t kLongestLabel = 8;
// A line that is only 【…】 with no more than this in it is a tag (【包邮】), not a title.
constexpr std::size_t kLongestTag = 4;
constexpr std::size_t kPassCodeLength = 11;
// Trimmed off both ends of a title: what joined it to the parts taken out of its line.
constexpr std::u32string_view kTitleEdges = U",\uFF0C\u3001;\uFF1B:\uFF1A|\u3002";
// A face code of a chat program's plain text has a name of at most so many characters: /微笑,
// /糗大了.
constexpr std::size_t kLongestFaceName = 4;
// Opening brackets that go with the label after them: 【券后价】.
constexpr std::u32string_view kOpeners = U"\u3010(\uFF08[";

// Each line of text in turn, with its index: a line ends at "\r\n", "\n", "\r" or a zero byte
// (no box holds one).
template <class Visit>
void forEachLine(std::string_view text, Visit visit) {
    constexpr std::string_view kLineEnds("\r\n\0", 3);
    for (std::size_t from = 0, index = 0;; ++index) {
        const std::size_t end = std::min(text.find_first_of(kLineEnds, from), text.size());
        visit(text.substr(from, end - from), index);
        if (end == text.size()) return;
        from = end + (startsWith(text, "\r\n", end) ? 2 : 1);
    }
}

bool isPassCodeSymbol(char32_t c) {
    return c > U' ' && !isSpace(c) && !isLetter(c) && !isDigit(c);
}

bool enclosesPassCode(char32_t before, char32_t after) {
    return isPassCodeSymbol(before) && (before == after || (before == U'(' && after == U')') ||
                                        (before == 0xFF08 && after == 0xFF09));
}

// The app's pass code: eleven letters and digits, a letter among them, between two equal
// symbols ($DYHU1oAqId8$, ￥AbCd1234xyZ￥) or in brackets ((K8cG1ozqs5N)/).
bool holdsPassCode(const std::u32string& line) {
    for (std::size_t from = 0; from < line.size();) {
        if (!isDigit(line[from]) && !isAsciiLetter(line[from])) {
            ++from;
            continue;
        }
        std::size_t to = from;
        bool letter = false;
        while (to < line.size() && (isDigit(line[to]) || isAsciiLetter(line[to]))) {
            letter = letter || isAsciiLetter(line[to]);
            ++to;
        }
        if (to - from == kPassCodeLength && letter && from > 0 && to < line.size() &&
            enclosesPassCode(line[from - 1], line[to])) {
            return true;
        }
        from = to;
    }
    return false;
}

bool isSeparator(const std::u32string& line) {
    std::size_t rules = 0;
    for (char32_t c : line) {
        if (isRuleCharacter(c)) {
            ++rules;
        } else if (!isSpace(c)) {
            return false;
        }
    }
    return rules >= 3;
}

bool isBlank(const std::u32string& line) {
    return std::all_of(line.begin(), line.end(), isSpace);
}

std::u32string_view trimmed(std::u32string_view text, std::u32string_view edges = {}) {
    const auto isEdge = [edges](char32_t c) {
        return isSpace(c) || edges.find(c) != std::u32string_view::npos;
    };
    std::size_t from = 0;
    std::size_t to = text.size();
    while (from < to && isEdge(text[from])) ++from;
    while (to > from && isEdge(text[to - 1])) --to;
    return text.substr(from, to - from);
}

// The inside of a text that is 【…】 and nothing else, or nothing.
std::optional<std::u32string_view> insideLenticular(std::u32string_view text) {
    if (text.size() < 2 || text.front() != kLenticularOpen || text.back() != kLenticularClose) {
        return std::nullopt;
    }
    const std::u32string_view inside = text.substr(1, text.size() - 2);
    if (inside.find(kLenticularOpen) != std::u32string_view::npos ||
        inside.find(kLenticularClose) != std::u32string_view::npos) {
        return std::nullopt;
    }
    return inside;
}

// 【包邮】, 【价格】: a tag that says something of the item, never its title.
bool isShortTag(std::u32string_view text) {
    const auto inside = insideLenticular(text);
    return inside && inside->size() <= kLongestTag;
}

bool isPlatformTag(std::u32string_view word, const Vocabulary& words) {
    return std::find(words.platformTags.begin(), words.platformTags.end(), word) !=
           words.platformTags.end();
}

// What a line that holds no link and no price says alone: a label for the line after it
// (【下单链接】, 领券：) or a platform tag (【淘宝】).
struct LabelAlone {
    bool only = false;
    std::optional<PriceField> price;
    LinkLabel link = LinkLabel::none;
};

LabelAlone labelAlone(const std::u32string& rest, const Vocabulary& words) {
    std::u32string_view label = trimmed(rest);
    while (!label.empty() && (label.back() == U':' || label.back() == 0xFF1A)) {
        label.remove_suffix(1);
    }
    if (auto inside = insideLenticular(label)) label = *inside;
    if (label.empty() || label.size() > kLongestLabel ||
        std::any_of(label.begin(), label.end(),
                    [](char32_t c) { return isSpace(c) || isDigit(c); })) {
        return {};
    }
    LabelAlone alone;
    alone.price = priceLabelIn(std::u32string(label), words);
    alone.link = linkLabelIn(std::u32string(label), words);
    alone.only = alone.price || alone.link != LinkLabel::none || isPlatformTag(label, words);
    return alone;
}

void blankOut(std::u32string& text, std::size_t from, std::size_t to) {
    std::fill(text.begin() + from, text.begin() + to, U' ');
}

// The length of the face code of a chat program's plain text at `at`, or 0: a "/" and a short
// run of Chinese characters, standing alone (/微笑, /呲牙/呲牙; not 元/斤 nor 男/女款).
std::size_t faceCodeAt(const std::u32string& text, std::size_t at) {
    const auto inWord = [&text](std::size_t i) {
        return i < text.size() && (isLetter(text[i]) || isDigit(text[i]));
    };
    if (text[at] != U'/' || (at > 0 && inWord(at - 1))) return 0;
    std::size_t end = at + 1;
    while (end < text.size() && isIdeograph(text[end])) ++end;
    const std::size_t name = end - at - 1;
    if (name == 0 || name > kLongestFaceName || inWord(end)) return 0;
    return end - at;
}

// What a chat program writes in its plain text for a picture or a face ([图片], [表情], /微笑),
// taken out of what could be a title, in place; whether any was. A face code's "/" after one
// just taken out stands alone: /微笑/微笑.
bool takeOutChatPlaceholders(std::u32string& text, const Vocabulary& words) {
    std::u32string firsts;
    for (const std::u32string& placeholder : words.chatPlaceholders) firsts += placeholder.front();
    bool taken = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = text[at] == U'/' ? faceCodeAt(text, at)
                                   : isOneOf(text[at], firsts)
                                       ? wordStartingAt(text, at, words.chatPlaceholders)
                                       : 0;
        if (length == 0) {
            ++at;
            continue;
        }
        blankOut(text, at, at + length);
        at += length;
        taken = true;
    }
    return taken;
}

// What of a line could be its title, made in place from its rest: without its prices (not the
// prices per unit, whose label keeps the line from being a title) with their labels and
// markers, and without its platform tags.
void takeOutPricesAndTags(std::u32string& rest, const std::vector<LabelledPrice>& prices,
                          const Vocabulary& words) {
    for (const LabelledPrice& price : prices) {
        if (!price.perUnit) blankOut(rest, price.from, price.to);
    }
    for (const std::u32string& tag : words.platformTags) {
        const std::u32string bracketed = kLenticularOpen + tag + kLenticularClose;
        for (std::size_t at = rest.find(bracketed); at != std::u32string::npos;
             at = rest.find(bracketed, at)) {
            blankOut(rest, at, at + bracketed.size());
        }
    }
}

// Made a title as the form shows it, in place: one space for each run of spaces, nothing
// joining it to what was taken out, and no spam-filter digit before a 【.
void tidy(std::u32string& text) {
    const std::u32string_view kept = trimmed(text, kTitleEdges);
    const std::size_t from = static_cast<std::size_t>(kept.data() - text.data());
    std::size_t to = 0;
    for (std::size_t at = from; at < from + kept.size(); ++at) {
        if (!isSpace(text[at])) {
            text[to++] = text[at];
        } else if (to == 0 || text[to - 1] != U' ') {
            text[to++] = U' ';
        }
    }
    text.resize(to);
    if (text.size() > 1 && isDigit(text[0]) && text[1] == kLenticularOpen) text.erase(0, 1);
}

// 【券面额】 3 元, 月销：5000: a name and its number, not an item.
bool isLabelledValue(const std::u32string& title) {
    std::size_t nameEnd = std::u32string::npos;
    if (title.front() == kLenticularOpen) {
        nameEnd = title.find(kLenticularClose);
    } else {
        for (std::size_t at = 0; at < title.size() && at <= kLongestLabel; ++at) {
            if (isSpace(title[at])) break;
            if (title[at] == U':' || title[at] == 0xFF1A) nameEnd = at;
        }
    }
    if (nameEnd == std::u32string::npos) return false;
    const std::size_t value = skipSpaces(title, nameEnd + 1, title.size());
    return value < title.size() && isDigit(title[value]);
}

// The title in 「」 on a line: the app's share puts it there.
std::optional<std::u32string> titleInCornerBrackets(const std::u32string& rest) {
    const std::size_t open = rest.find(kCornerOpen);
    const std::size_t close =
        open == std::u32string::npos ? open : rest.find(kCornerClose, open + 1);
    if (close == std::u32string::npos) return std::nullopt;
    std::u32string title = rest.substr(open + 1, close - open - 1);
    tidy(title);
    if (!holdsLetter(title, 0, title.size())) return std::nullopt;
    return title;
}

// The title of a line that is 【…】 alone, and no short tag. left: the line tidied, so what is
// inside the brackets needs only its ends trimmed (no 【 stands in it).
std::optional<std::u32string_view> titleInLenticularLine(const std::u32string& left) {
    const auto inside = insideLenticular(left);
    if (!inside || isShortTag(left)) return std::nullopt;
    const std::u32string_view title = trimmed(*inside, kTitleEdges);
    if (!holdsLetter(title, 0, title.size())) return std::nullopt;
    return title;
}

// Whether what is left of any other line once its links, prices and tags are out is its title.
bool isTitleLeftOver(const std::u32string& left, const Vocabulary& words) {
    // A price label left over stands before a number that is no price: 到手3罐.
    return holdsLetter(left, 0, left.size()) && !isLabelledValue(left) && !isShortTag(left) &&
           !holdsWord(left, words.originalPriceLabels) && !holdsWord(left, words.couponPriceLabels);
}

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

// The prices the text gives one field, counted as they are read.
struct PriceTally {
    DistinctTexts amounts;
    // The first kMostValuesNamed amounts, as a box takes them.
    std::vector<std::string> written;
    // Each price per unit, as its line writes it with its label and unit.
    DistinctTexts perUnit;
    // Each price of several pieces, its amount and its count once, and what its doubt says of
    // it; the first one's amount, as a box takes it.
    DistinctTexts pieces;
    std::vector<std::string> piecesSaid;
    std::string firstPiecesAmount;
    // The numbers not taken whole, quoted, for each reason (NumberDoubt).
    std::array<DistinctTexts, kNumberDoubts> doubtful;
    // The first kMostValuesNamed labels with no number after them, with what follows them.
    std::vector<std::string> labelsWithoutPrice;
    std::size_t labelsWithoutPriceCount = 0;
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
    void countPrices(const std::u32string& rest, const LinePrices& found, LineFacts& facts);
    void showLabelWithoutPrice(const std::u32string& rest, const LabelWithoutPrice& label);
    void findTitles(std::u32string& rest, const LinePrices& found, bool mayHoldTitle, bool altText,
                    LineFacts& facts, std::size_t index);
    void fillPrice(PriceField field, const char* fieldName, Utf8Text& box,
                   PromotionReading& reading);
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
    std::array<PriceTally, 2> prices_;
    std::array<bool, 2> priceFilled_ = {false, false};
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
    countPrices(rest, found, facts);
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

void TextReader::countPrices(const std::u32string& rest, const LinePrices& found,
                             LineFacts& facts) {
    for (const LabelledPrice& price : found.prices) {
        PriceTally& tally = prices_[indexOf(price.field)];
        holdsItem_ = holdsItem_ || price.labelled;
        if (price.doubt != NumberDoubt::none) {
            // Shown whole: what goes on after the number, or its marks; the number and the first
            // character after it, where that may be a unit.
            const std::size_t least = price.doubt == NumberDoubt::unknownUnit
                                          ? std::min(price.to, price.numberTo + 1)
                                          : price.to;
            tally.doubtful[indexOf(price.doubt)].add(quoted(rest, price.from, least, price.to));
            continue;
        }
        if (price.perUnit) {
            tally.perUnit.add(encoded(rest, price.from, price.to));
            continue;
        }
        // A price of several pieces leaves its line in the copy text, so that the message
        // still says what the price is for.
        if (!price.pieces.empty()) {
            if (tally.pieces.add(amountOf(price.amount) + '/' + amountOf(price.pieces)).isNew) {
                if (tally.pieces.size() == 1) tally.firstPiecesAmount = price.amount;
                tally.piecesSaid.push_back(encoded(rest, price.from, price.to) +
                                           literal::utf8::kDoubtPiecesBefore.bytes() +
                                           price.pieces + literal::utf8::kDoubtPiecesAfter.bytes());
            }
            continue;
        }
        if (tally.amounts.add(amountOf(price.amount)).isNew &&
            tally.written.size() < kMostValuesNamed) {
            tally.written.push_back(price.amount);
        }
        if (price.field == PriceField::original) {
            facts.originalPrice = true;
        } else {
            facts.couponPrice = true;
        }
    }
    for (const LabelWithoutPrice& label : found.labelsWithoutPrice)
        showLabelWithoutPrice(rest, label);
    for (PriceField field : {PriceField::original, PriceField::coupon}) {
        prices_[indexOf(field)].labelsWithoutPriceCount +=
            found.labelsWithoutPriceCount[indexOf(field)];
    }
}

// The label as its doubt shows it, with its opening bracket and what follows it on its line, so
// many characters in all at most (quoted): 券后价：见图; the number after it whole (到手3罐).
void TextReader::showLabelWithoutPrice(const std::u32string& rest, const LabelWithoutPrice& label) {
    PriceTally& tally = prices_[indexOf(label.field)];
    if (tally.labelsWithoutPrice.size() >= kMostValuesNamed) return;
    const std::size_t from =
        label.from > 0 && isOneOf(rest[label.from - 1], kOpeners) ? label.from - 1 : label.from;
    tally.labelsWithoutPrice.push_back(quoted(rest, from, label.aboutTo, rest.size()));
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

void TextReader::fillPrice(PriceField field, const char* fieldName, Utf8Text& box,
                           PromotionReading& reading) {
    const PriceTally& tally = prices_[indexOf(field)];
    const char* notFilled = literal::utf8::kDoubtNotFilled.bytes();
    const auto say = [&reading](std::string doubt) {
        reading.doubts.push_back(Utf8Text(std::move(doubt)));
    };
    std::size_t doubtful = 0;
    for (const DistinctTexts& numbers : tally.doubtful) doubtful += numbers.size();
    // A number not taken whole could be the price: the box stays empty where there is one.
    if (doubtful == 0 && tally.amounts.size() == 1) {
        box = Utf8Text(tally.written.front());
        priceFilled_[indexOf(field)] = true;
        return;
    }
    if (doubtful == 0 && tally.amounts.size() == 0 && tally.pieces.size() == 1) {
        box = Utf8Text(tally.firstPiecesAmount);
        priceFilled_[indexOf(field)] = true;
        say(tally.piecesSaid.front() + literal::utf8::kDoubtFilledIn.bytes() + fieldName +
            literal::utf8::kDoubtPleaseCheck.bytes());
        return;
    }
    if (tally.amounts.size() > 1) {
        say(doubtAbout(severalOf(tally.amounts.size(), fieldName),
                       {tally.written.begin(), tally.written.end()}, tally.amounts.size(),
                       notFilled));
    }
    const std::pair<NumberDoubt, const char*> reasons[] = {
        {NumberDoubt::goesOn, literal::utf8::kDoubtNumberGoesOn.bytes()},
        {NumberDoubt::marks, literal::utf8::kDoubtNumberMarks.bytes()},
        {NumberDoubt::unknownUnit, literal::utf8::kDoubtUnknownUnit.bytes()},
    };
    for (const auto& [reason, why] : reasons) {
        const DistinctTexts& numbers = tally.doubtful[indexOf(reason)];
        if (numbers.size() == 0) continue;
        std::vector<std::string_view> named;
        for (std::size_t i = 0; i < numbers.size() && i < kMostValuesNamed; ++i) {
            // Pushed as a named value, as the tool's other views are: the program carries one
            // copy of the growing code.
            const std::string_view number = numbers[i];
            named.push_back(number);
        }
        say(doubtAbout(fieldName + std::string(why), named, numbers.size(), notFilled));
    }
    for (const std::string& pieces : tally.piecesSaid) say(pieces + notFilled);
    for (std::size_t i = 0; i < tally.perUnit.size(); ++i) {
        say(std::string(tally.perUnit[i]) + literal::utf8::kDoubtUnitPrice.bytes() + notFilled);
    }
    if (tally.amounts.size() == 0 && tally.perUnit.size() == 0 && tally.pieces.size() == 0 &&
        doubtful == 0 && tally.labelsWithoutPriceCount > 0) {
        say(doubtAbout(fieldName + std::string(literal::utf8::kDoubtNoNumber.bytes()),
                       {tally.labelsWithoutPrice.begin(), tally.labelsWithoutPrice.end()},
                       tally.labelsWithoutPriceCount, notFilled));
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
    const bool priceUsed = (line.originalPrice && priceFilled_[indexOf(PriceField::original)]) ||
                           (line.couponPrice && priceFilled_[indexOf(PriceField::coupon)]);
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
    fillPrice(PriceField::original, literal::utf8::kDoubtOriginalPrice.bytes(),
              fields.originalPrice, reading);
    fillPrice(PriceField::coupon, literal::utf8::kDoubtCouponPrice.bytes(), fields.couponPrice,
              reading);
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
