// The links of a promotion text: where each stands on its line, what the words in front of it
// call it, what it opens, and which of them fill the form's link boxes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/promotion_text.h"

namespace cp::promotion {

// What the words in front of a link call it: 领券 or 优惠券; 下单, 抢购 or 商品链接; 二合一.
enum class LinkLabel { none, coupon, order, combined };

// A link on its line, by character positions: [from, to) is the link, [labelFrom, from) its
// label and whatever stands between the two.
struct LinkOnLine {
    std::size_t labelFrom;
    std::size_t from;
    std::size_t to;
    LinkLabel label;
};

// The links of a line, read from its characters as given (a link is ASCII, so its characters
// are its bytes); their labels are read from the normalised line. carried: the label that the
// line before held alone, which a link at the start of this one takes.
std::vector<LinkOnLine> linksOnLine(const std::u32string& given, const std::u32string& plain,
                                    LinkLabel carried, const Vocabulary& words);

// The link label that ends last in text, the longest one there; none without one.
LinkLabel linkLabelIn(const std::u32string& text, const Vocabulary& words);

// A link to a host of the marketplace (Taobao, Tmall and their short links).
bool isMarketplaceLink(const std::string& link);

struct FoundLink {
    std::string text;
    LinkLabel label;
};

// The link boxes as the composer takes them: a coupon link with an order link, a combined
// link alone, or nothing.
struct LinkFill {
    std::string couponLink;
    std::string orderLink;
    std::string comboLink;
    // For each link found: it went into a box (the one given, or the same item's page).
    std::vector<bool> used;
    // Every link left out, and an item page put in the combined link's box.
    std::vector<std::string> doubts;
};

// links: in the order of the text.
LinkFill fillLinks(const std::vector<FoundLink>& links);

}  // namespace cp::promotion
