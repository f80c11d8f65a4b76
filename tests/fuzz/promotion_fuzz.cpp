// The reader of promotion texts on arbitrary bytes, held to its promises: it never makes up a
// value (a link filled stands whole in the text, a price is a number that the normalised text
// gives), the links it fills are a way the composer takes, the copy text is lines of the text,
// whole and in order, and its doubts make a notice of a dozen lines and one. Read again with
// every line of the text as a picture's alt text, it finds no title. An input is the text, up to
// the 64 KiB the window reads (tests/fuzz/run_target.sh), and a slow one fails.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/message/link_rules.h"
#include "core/promotion/reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

bool holdsLineBreak(const std::string& text) {
    return text.find_first_of("\r\n") != std::string::npos;
}

// Digits, then groups of three after a comma, then a point and digits: 39, 39.90, 1,299.00.
bool isNumber(const std::string& text) {
    std::size_t at = 0;
    const auto digits = [&]() {
        const std::size_t from = at;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
        return at - from;
    };
    if (digits() == 0) return false;
    while (at < text.size() && text[at] == ',') {
        ++at;
        if (digits() != 3) return false;
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        if (digits() == 0) return false;
    }
    return at == text.size();
}

// The lines of the text as the reader is promised them: ended by CR LF, LF, CR or a zero
// byte, after a byte-order mark at the start.
std::vector<std::string> linesOf(std::string text) {
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c != '\r' && c != '\n' && c != '\0') {
            lines.back() += c;
            continue;
        }
        if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
        lines.emplace_back();
    }
    return lines;
}

std::vector<std::string> copyTextLines(const std::string& copy) {
    std::vector<std::string> lines(1);
    for (std::size_t at = 0; at < copy.size(); ++at) {
        if (copy.compare(at, 2, "\r\n") == 0) {
            lines.emplace_back();
            ++at;
        } else {
            lines.back() += copy[at];
        }
    }
    return lines;
}

void checkLinks(const std::string& text, const ComposerInput<Utf8>& fields) {
    for (const Utf8Text* link : {&fields.couponLink, &fields.orderLink, &fields.comboLink}) {
        require(contains(text, link->bytes()), "a link filled does not stand whole in the text");
    }
    const bool separate = !fields.couponLink.empty() && !fields.orderLink.empty();
    const bool none = fields.couponLink.empty() && fields.orderLink.empty();
    require((separate && fields.comboLink.empty()) || none,
            "the links filled are no way the composer takes");
    if (separate) {
        require(normaliseCouponLink(fields.couponLink).ok,
                "the coupon link filled is one the composer refuses");
        require(isAcceptedOrderLink(canonicaliseOrderLink(fields.orderLink)),
                "the order link filled is one the composer refuses");
    }
}

void checkPrices(const std::string& text, const ComposerInput<Utf8>& fields) {
    const std::string normalised = normalisedPromotionText(Utf8Text(text)).bytes();
    for (const Utf8Text* price : {&fields.originalPrice, &fields.couponPrice}) {
        if (price->empty()) continue;
        require(isNumber(price->bytes()), "a price filled is not a number");
        require(contains(normalised, price->bytes()), "a price filled does not stand in the text");
    }
}

// Every line of the copy text is a whole line of the text, in the text's order; blank lines
// stand only between two others, and the lines are separated by CR LF alone.
void checkCopyText(const std::string& text, const std::string& copy) {
    if (copy.empty()) return;
    require(copy.find('\0') == std::string::npos, "the copy text holds a zero byte");
    const std::vector<std::string> lines = copyTextLines(copy);
    require(!lines.front().empty() && !lines.back().empty(),
            "the copy text begins or ends with a line break");
    const std::vector<std::string> textLines = linesOf(text);
    auto next = textLines.begin();
    for (const std::string& line : lines) {
        require(!holdsLineBreak(line), "the copy text breaks a line otherwise than with CR LF");
        if (line.empty()) continue;
        next = std::find(next, textLines.end(), line);
        require(next != textLines.end(),
                "a line of the copy text is no whole line of the text, or out of its order");
        ++next;
    }
}

// With every line of the text given as a picture's alt text, no line may give the title.
void checkAltTextsGiveNoTitle(const std::string& text) {
    std::vector<Utf8Text> altTexts;
    for (const std::string& line : linesOf(text)) altTexts.push_back(Utf8Text(line));
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text), altTexts);
    require(reading.has_value(), "the alt texts made the item go");
    require(reading->fields.title.empty(), "a line that is a picture's alt text gave the title");
}

void checkOneLineFields(const PromotionReading& reading) {
    const ComposerInput<Utf8>& fields = reading.fields;
    for (const Utf8Text* field : {&fields.title, &fields.originalPrice, &fields.couponPrice,
                                  &fields.couponLink, &fields.orderLink, &fields.comboLink}) {
        require(!holdsLineBreak(field->bytes()) && field->bytes().find('\0') == std::string::npos,
                "a one-line field holds a line break or a zero byte");
    }
    require(!fields.hasPicture, "a text gave a picture");
    for (const Utf8Text& text : reading.doubts) {
        const std::string& doubt = text.bytes();
        require(!doubt.empty() && !holdsLineBreak(doubt) && doubt.find('\0') == std::string::npos,
                "a doubt is not one line");
    }
    // At most a dozen doubts a line each, then a line that counts the others.
    const std::size_t doubts = reading.doubts.size();
    const std::string notice = doubtsNotice(reading.doubts).bytes();
    require(static_cast<std::size_t>(std::count(notice.begin(), notice.end(), '\n')) ==
                (doubts == 0 ? 0 : std::min(doubts - 1, kMostDoubtsListed)),
            "the notice of the doubts is not a dozen lines and one at most");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::optional<PromotionReading> reading = readPromotionText(Utf8Text(text));
    if (!reading) return 0;
    checkOneLineFields(*reading);
    checkLinks(text, reading->fields);
    checkPrices(text, reading->fields);
    checkCopyText(text, reading->fields.copyText.bytes());
    checkAltTextsGiveNoTitle(text);
    return 0;
}
