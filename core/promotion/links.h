// The links of a promotion text: where each stands on its line, what the words in front of it
// call it, what it opens, and which of them fill the form's link boxes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/distinct_texts.h"
#include "core/promotion/text.h"

namespace cp::promotion {

// What the words in front of a link call it: 领券 or 优惠券; 下单, 抢购 or 商品链接; 二合一.
enum class LinkLabel { none, coupon, order, combined };

// A link on its line. By character positions: [from, to) is the link, [labelFrom, from) its
// label and whatever stands between the two; by byte positions, [byteFrom, byteTo) is the link.
struct LinkOnLine {
    std::size_t labelFrom;
    std::size_t from;
    std::size_t to;
    std::size_t byteFrom;
    std::size_t byteTo;
    LinkLabel label;
};

// The links of a line, read from its bytes as given (a link is ASCII, one character for each
// byte); their labels are read from plain, the line's characters normalised. carried: the
// label that the line before held alone, which a link at the start of this one takes.
std::vector<LinkOnLine> linksOnLine(std::string_view line, const std::u32string& plain,
                                    LinkLabel carried, const Vocabulary& words);

// The link label that ends last in text, the longest one there; none without one.
LinkLabel linkLabelIn(const std::u32string& text, const Vocabulary& words);

// A link to a host of the marketplace (Taobao, Tmall and their short links).
bool isMarketplaceLink(std::string_view link);

// The link boxes as the composer takes them: a coupon link with an order link, a combined
// link alone, or nothing.
struct LinkFill {
    std::string couponLink;
    std::string orderLink;
    std::string comboLink;
    // For each link found, in the order found: it went into a box (the one given, or the same
    // item's page).
    std::vector<bool> used;
    // Every link left out, and an item page put in the combined link's box.
    std::vector<std::string> doubts;
};

struct DistinctLink;

// The links of a text as they are found, each distinct one kept once, and the boxes they fill
// once all are found.
class LinkTally {
  public:
    LinkTally();
    ~LinkTally();

    // link: in the text read, which outlives the tally.
    void add(std::string_view link, LinkLabel label);
    LinkFill fill();

  private:
    DistinctTexts seen_;
    std::vector<DistinctLink> distinct_;
    std::vector<std::size_t> distinctOfFound_;
};

}  // namespace cp::promotion
