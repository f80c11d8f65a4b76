#include "core/promotion/titles.h"

#include <cstddef>

#include "core/promotion/lines.h"

namespace cp::promotion {
namespace {

// Trimmed off both ends of a title: what joined it to the parts taken out of its line.
constexpr std::u32string_view kTitleEdges = U",\uFF0C\u3001;\uFF1B:\uFF1A|\u3002";
// A face code of a chat program's plain text has a name of at most so many characters: /微笑,
// /糗大了.
constexpr std::size_t kLongestFaceName = 4;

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

}  // namespace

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

std::optional<std::u32string_view> titleInLenticularLine(const std::u32string& left) {
    const auto inside = insideLenticular(left);
    if (!inside || isShortTag(left)) return std::nullopt;
    const std::u32string_view title = trimmed(*inside, kTitleEdges);
    if (!holdsLetter(title, 0, title.size())) return std::nullopt;
    return title;
}

bool isTitleLeftOver(const std::u32string& left, const Vocabulary& words) {
    // A price label left over stands before a number that is no price: 到手3罐.
    return holdsLetter(left, 0, left.size()) && !isLabelledValue(left) && !isShortTag(left) &&
           !holdsWord(left, words.originalPriceLabels) && !holdsWord(left, words.couponPriceLabels);
}

}  // namespace cp::promotion
