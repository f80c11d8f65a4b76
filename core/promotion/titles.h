// What of a line could be the item's title, and the three kinds of title the reader knows: in
// the app's 「」, a line that is 【…】 alone, and what is left of any other line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/promotion/prices.h"
#include "core/promotion/text.h"

namespace cp::promotion {

// What a chat program writes in its plain text for a picture or a face ([图片], [表情], /微笑),
// taken out of what could be a title, in place; whether any was. A face code's "/" after one
// just taken out stands alone: /微笑/微笑.
bool takeOutChatPlaceholders(std::u32string& text, const Vocabulary& words);

// What of a line could be its title, made in place from its rest: without its prices (not the
// prices per unit, whose label keeps the line from being a title) with their labels and
// markers, and without its platform tags.
void takeOutPricesAndTags(std::u32string& rest, const std::vector<LabelledPrice>& prices,
                          const Vocabulary& words);

// Made a title as the form shows it, in place: one space for each run of spaces, nothing
// joining it to what was taken out, and no spam-filter digit before a 【.
void tidy(std::u32string& text);

// The title in 「」 on a line: the app's share puts it there.
std::optional<std::u32string> titleInCornerBrackets(const std::u32string& rest);

// The title of a line that is 【…】 alone, and no short tag. left: the line tidied, so what is
// inside the brackets needs only its ends trimmed (no 【 stands in it).
std::optional<std::u32string_view> titleInLenticularLine(const std::u32string& left);

// Whether what is left of any other line once its links, prices and tags are out is its title.
bool isTitleLeftOver(const std::u32string& left, const Vocabulary& words);

}  // namespace cp::promotion
