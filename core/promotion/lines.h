// The lines of a promotion text, and what a line says alone: the app's pass code, a separator, a
// tag, or a label for the line after it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/promotion/links.h"
#include "core/promotion/prices.h"
#include "core/promotion/text.h"
#include "core/text/text_primitives.h"

namespace cp::promotion {

// The most characters of a label that stands alone on its line: 优惠券下单链接.
constexpr std::size_t kLongestLabel = 8;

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

// The app's pass code: eleven letters and digits, a letter among them, between two equal
// symbols ($DYHU1oAqId8$, ￥AbCd1234xyZ￥) or in brackets ((K8cG1ozqs5N)/).
bool holdsPassCode(const std::u32string& line);

// Nothing but spaces and at least three dashes or the like: ------.
bool isSeparator(const std::u32string& line);

bool isBlank(const std::u32string& line);

// The inside of a text that is 【…】 and nothing else, or nothing.
std::optional<std::u32string_view> insideLenticular(std::u32string_view text);

// 【包邮】, 【价格】: a tag that says something of the item, never its title.
bool isShortTag(std::u32string_view text);

bool isPlatformTag(std::u32string_view word, const Vocabulary& words);

// What a line that holds no link and no price says alone: a label for the line after it
// (【下单链接】, 领券：) or a platform tag (【淘宝】).
struct LabelAlone {
    bool only = false;
    std::optional<PriceField> price;
    LinkLabel link = LinkLabel::none;
};

LabelAlone labelAlone(const std::u32string& rest, const Vocabulary& words);

}  // namespace cp::promotion
