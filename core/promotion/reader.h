// Reads a promotion text, the block that promoters copy from the affiliate platform, the
// Taobao app's share button or another promoter's post, into the form's seven fields, with
// the doubts the user should check before generating.
//
// It never makes up a value: every link filled stands whole in the text, every price is a
// number that the normalised text (normalisedPromotionText) gives under a price label or
// beside a price marker, and the links filled are always one of the composer's two ways, a
// coupon link with an order link or a combined link alone. Nor does it cut a number: one it
// cannot take whole (more digits after it, marks that differ on its digits, a unit it does not
// know after it) leaves its box empty, and a doubt says why; a doubt that quotes the text cuts it
// only between words and shows whole the number it is about.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/message/composer.h"
#include "core/text/encodings.h"

namespace cp {

struct PromotionReading {
    // The seven fields in UTF-8; a field the text does not fill is empty. The title, the prices
    // and the links are one line each; the copy text's lines are separated by "\r\n", as a
    // multi-line edit box takes them. hasPicture stays false: a text holds no picture.
    ComposerInput<Utf8> fields;
    // One line each, in UTF-8, for the user: two prices for one field, a link left out.
    std::vector<Utf8Text> doubts;
};

// text: UTF-8, its lines ended by "\r\n", "\n" or "\r". Nothing when the text holds no item:
// no link of the marketplace, no pass code and no labelled price (a title alone could be any
// line). pictureAltTexts: UTF-8, the alt texts of the pictures of the page the text was copied
// from, which a browser writes into the text it copies (a shop logo's "店铺" before the item's
// title); a line that is one of them, spaces around either aside, never gives the title. Time
// and memory grow in proportion to the text and the alt texts, whatever they hold.
std::optional<PromotionReading> readPromotionText(
    const Utf8Text& text, const std::vector<Utf8Text>& pictureAltTexts = {});

// The most of a text that the window reads: promotion texts are a few KiB, and a whole page of
// posts copied by mistake must not hold the window. (kDoubtTextCut in core/text/literals.h says it.)
inline constexpr std::size_t kPromotionTextLimit = 64 * 1024;

// The first kPromotionTextLimit bytes of text at most, cut where a character begins, so that
// no character is split; the whole text when it is no longer.
Utf8Text promotionTextWithinLimit(const Utf8Text& text);

// The window's reading: the text cut to kPromotionTextLimit, and when more was left, a doubt
// that says so before the others. A window that takes the text from the clipboard need take no
// more than kPromotionTextLimit + 1 UTF-16 units: so many make more than the limit in UTF-8.
std::optional<PromotionReading> readPromotionTextWithinLimit(
    const Utf8Text& text, const std::vector<Utf8Text>& pictureAltTexts = {});

// The doubts as one notice: a line each, "\r\n" between them, at most kMostDoubtsListed of them,
// then a line that counts the others: "还有 N 处未列出".
inline constexpr std::size_t kMostDoubtsListed = 12;
Utf8Text doubtsNotice(const std::vector<Utf8Text>& doubts);

// The text with look-alike digits and letters made plain, as the reader reads its prices:
// mathematical and full-width digits and letters as plain ones, ¥ and ￥ as one sign, 亓 after
// a number as 元, 卷后, 劵后 and 券後 as 券后; and each number as a box takes it: its digits
// without the one mark each carries (3̶9̶9̶ struck through as 399, keycap digits), money as
// people say it as the number it means (9块9 and 9块9毛 as 9.9, 5毛 as 0.5). A number whose
// digits' marks differ stays as it is. A byte that begins no well-formed UTF-8 character
// becomes U+FFFD.
Utf8Text normalisedPromotionText(const Utf8Text& text);

}  // namespace cp
