/*
 * Finds the links on a line, reads the label in front of each, sorts each link by the page it
 * opens, and picks which of them fill the composer's link boxes. linksOnLine scans the given
 * characters for links and uses labelInFront to look back through the normalised line, whose
 * positions must match the given line's, over filler characters to a label. fillLinks folds
 * repeated links into DistinctLink entries, with item pages compared by their canonical order
 * link. chooseWay then fills one way and marks the links it took as used, and addDoubts reads
 * those marks to write the doubts. Last, each found link gets its entry's used mark.
 */
#include "core/promotion_links.h"

#include <algorithm>
#include <string_view>

#include "core/link_rules.h"
#include "core/literals.h"
#include "core/text_primitives.h"

namespace cp::promotion {
namespace {

constexpr std::u32string_view kScheme = U"http";
constexpr std::u32string_view kSecure = U"https://";
constexpr std::u32string_view kPlain = U"http://";
// Characters that never stand in a link; any character outside ASCII ends one as well.
constexpr std::u32string_view kNotInLink = U"\"'<>\\^`{|}()[]";
constexpr std::u32string_view kTrailingPunctuation = U".,;:!?";

enum class LinkKind {
    couponPage,
    itemPage,
    combinedPage,
    platformLink,
    marketplacePage,
    otherSite
};

// Where a link leads, for the way of filling the form.
enum class Leads { nowhere, coupon, item, both };

// Printable ASCII without space, so a link ends at the first space, bracket, quote or non-ASCII
// character, such as a Chinese word written straight after it.
bool isLinkCharacter(char32_t c) {
    return c > 0x20 && c < 0x7F && kNotInLink.find(c) == std::u32string_view::npos;
}

// The length of "https://" or "http://" at `at`, or 0.
std::size_t schemeLengthAt(const std::u32string& line, std::size_t at) {
    for (std::u32string_view scheme : {kSecure, kPlain}) {
        if (line.compare(at, scheme.size(), scheme) == 0) return scheme.size();
    }
    return 0;
}

// Returns hostFrom when no link character follows the scheme, which linksOnLine takes as no link;
// the trimming never goes back past hostFrom.
std::size_t linkEnd(const std::u32string& line, std::size_t hostFrom) {
    std::size_t to = hostFrom;
    while (to < line.size() && isLinkCharacter(line[to])) ++to;
    while (to > hostFrom && kTrailingPunctuation.find(line[to - 1]) != std::u32string_view::npos) {
        --to;
    }
    return to;
}

bool isLinkFiller(char32_t c, const Vocabulary& words) {
    // Characters from U+1F000 up, the emoji blocks among them, count as filler along with spaces
    // and punctuation.
    if (isSpace(c) || isPunctuation(c) || c >= 0x1F000) return true;
    if (c >= 0x2190 && c < 0x3000) return true;  // arrows and symbols pointing at the link
    return isOneOf(c, words.linkFillers);
}

struct LabelAt {
    LinkLabel label = LinkLabel::none;
    std::size_t length = 0;
};

// Keeps the longest label of the three lists that ends at `end`; on equal lengths the list tried
// first wins, since only a strictly longer match replaces it.
LabelAt labelEndingAt(const std::u32string& text, std::size_t end, const Vocabulary& words) {
    LabelAt found;
    const std::pair<LinkLabel, const std::vector<std::u32string>*> lists[] = {
        {LinkLabel::coupon, &words.couponLinkLabels},
        {LinkLabel::order, &words.orderLinkLabels},
        {LinkLabel::combined, &words.comboLinkLabels},
    };
    for (const auto& [label, list] : lists) {
        const std::size_t length = wordEndingAt(text, end, *list);
        if (length > found.length) found = {label, length};
    }
    return found;
}

// The label in front of a link: the nearest one before it, with only spaces, punctuation,
// arrows and words such as 链接 between the two, and not before segmentFrom.
LinkOnLine labelInFront(const std::u32string& plain, std::size_t segmentFrom, std::size_t linkFrom,
                        LinkLabel carried, const Vocabulary& words) {
    std::size_t at = linkFrom;
    for (;;) {
        const LabelAt label = labelEndingAt(plain, at, words);
        if (label.length > 0 && at - label.length >= segmentFrom) {
            return {at - label.length, linkFrom, linkFrom, label.label};
        }
        if (at == segmentFrom || !isLinkFiller(plain[at - 1], words)) break;
        --at;
    }
    // Only a link with nothing but filler between the line's start and itself takes the label
    // carried from the line before.
    const bool startsLine = at == 0;
    // With no label, labelFrom equals from, so readers that blank [labelFrom, to) blank only the
    // link.
    return {linkFrom, linkFrom, linkFrom, startsLine ? carried : LinkLabel::none};
}

std::string_view afterScheme(std::string_view link) {
    const std::size_t at = link.find("://");
    return at == std::string_view::npos ? link : link.substr(at + 3);
}

std::string hostOf(const std::string& link) {
    const std::string_view rest = afterScheme(link);
    std::string host(rest.substr(0, rest.find_first_of("/?#:")));
    for (char& c : host) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return host;
}

// A link that goes on after one of the prefixes.
template <std::size_t N>
bool goesOnAfterAny(std::string_view text, const std::string_view (&prefixes)[N]) {
    return std::any_of(std::begin(prefixes), std::end(prefixes), [text](std::string_view prefix) {
        // The link must be strictly longer than the prefix, so a bare prefix with nothing after it
        // matches none.
        return text.size() > prefix.size() && startsWith(text, prefix);
    });
}

bool isCouponPage(const std::string& link) {
    return startsWith(link, couponClaimLink<Utf8>().bytes()) ||
           startsWith(link, couponResultLink<Utf8>().bytes()) ||
           startsWith(link, mobileCouponLink<Utf8>().bytes());
}

// An item page that the composer accepts as the order link.
bool isItemPage(const std::string& link) {
    // Both conditions must hold: a known item-page prefix, and a canonical form that the composer
    // accepts as an order link.
    return (startsWith(link, mallItemPrefix<Utf8>().bytes()) ||
            startsWith(link, marketItemPrefix<Utf8>().bytes())) &&
           isAcceptedOrderLink<Utf8>(canonicaliseOrderLink<Utf8>(Utf8Text(link)));
}

// The first match wins, so a coupon or item page on a marketplace host never falls through to
// marketplacePage.
LinkKind kindOf(const std::string& link) {
    if (isCouponPage(link)) return LinkKind::couponPage;
    if (isItemPage(link)) return LinkKind::itemPage;
    if (goesOnAfterAny(afterScheme(link), kCombinedPages)) return LinkKind::combinedPage;
    if (goesOnAfterAny(afterScheme(link), kPlatformLinks)) return LinkKind::platformLink;
    if (isMarketplaceLink(link)) return LinkKind::marketplacePage;
    return LinkKind::otherSite;
}

Leads leadsOf(LinkKind kind, LinkLabel label) {
    switch (kind) {
        case LinkKind::couponPage:
            return Leads::coupon;
        case LinkKind::itemPage:
            return Leads::item;
        case LinkKind::combinedPage:
            return Leads::both;
        // The label decides where a platform link leads: coupon to the coupon, order to the item,
        // and none or combined to both.
        case LinkKind::platformLink:
            if (label == LinkLabel::coupon) return Leads::coupon;
            return label == LinkLabel::order ? Leads::item : Leads::both;
        default:
            return Leads::nowhere;
    }
}

// The box a link of this kind could go to, by the name the doubts give it; none for a link
// that fits no box.
const char* boxOf(LinkKind kind) {
    // addDoubts groups links by comparing these pointers, so combined pages and platform links
    // count as contenders for one box.
    switch (kind) {
        case LinkKind::couponPage:
            return literal::utf8::kDoubtCouponLink.bytes();
        case LinkKind::itemPage:
            return literal::utf8::kDoubtOrderLink.bytes();
        case LinkKind::combinedPage:
        case LinkKind::platformLink:
            return literal::utf8::kDoubtComboLink.bytes();
        default:
            return nullptr;
    }
}

// One link of the text however often it stands there; item pages of one item are one link.
struct DistinctLink {
    std::string text;
    // The key for finding repeats: the canonical order link for item pages, the text itself for
    // every other kind.
    std::string sameness;
    LinkKind kind;
    Leads leads;
    // Set by chooseWay when the link goes into a box.
    bool used = false;
};

// Links A, B, A give entries [A, B] and indexOfFound [0, 1, 0]; a repeat keeps the kind and leads
// that its first appearance was given.
std::vector<DistinctLink> distinctLinks(const std::vector<FoundLink>& links,
                                        std::vector<std::size_t>& indexOfFound) {
    std::vector<DistinctLink> distinct;
    for (const FoundLink& link : links) {
        const LinkKind kind = kindOf(link.text);
        const std::string sameness = kind == LinkKind::itemPage
                                         ? canonicaliseOrderLink<Utf8>(Utf8Text(link.text)).bytes()
                                         : link.text;
        const auto same =
            std::find_if(distinct.begin(), distinct.end(),
                         [&](const DistinctLink& d) { return d.sameness == sameness; });
        // For a new link this is distinct.size(), which becomes the entry's index once the
        // push_back below runs.
        indexOfFound.push_back(static_cast<std::size_t>(same - distinct.begin()));
        if (same == distinct.end()) {
            distinct.push_back({link.text, sameness, kind, leadsOf(kind, link.label)});
        }
    }
    return distinct;
}

// Returns pointers into links, so links must not grow or shrink while they are held.
template <class Predicate>
std::vector<DistinctLink*> linksWhere(std::vector<DistinctLink>& links, Predicate holds) {
    std::vector<DistinctLink*> chosen;
    for (DistinctLink& link : links) {
        if (holds(link)) chosen.push_back(&link);
    }
    return chosen;
}

std::vector<std::string> textsOf(const std::vector<DistinctLink*>& links) {
    std::vector<std::string> texts;
    for (const DistinctLink* link : links) texts.push_back(link->text);
    return texts;
}

// Fills one of the composer's two ways, preferring the separate links, and says whether an
// item page went into the combined link's box for want of a coupon page.
bool chooseWay(std::vector<DistinctLink>& links, LinkFill& fill) {
    const auto coupons = linksWhere(links, [](auto& l) { return l.kind == LinkKind::couponPage; });
    const auto items = linksWhere(links, [](auto& l) { return l.kind == LinkKind::itemPage; });
    const auto both = linksWhere(links, [](auto& l) { return l.leads == Leads::both; });
    const auto toItem = linksWhere(
        links, [](auto& l) { return l.kind == LinkKind::platformLink && l.leads == Leads::item; });
    const auto take = [](DistinctLink* link, std::string& box) {
        link->used = true;
        box = link->text;
    };
    // Separate links win even when a combined link stands there as well; two coupon pages with one
    // item page fit no case, and nothing is filled.
    if (coupons.size() == 1 && items.size() == 1) {
        take(coupons.front(), fill.couponLink);
        take(items.front(), fill.orderLink);
    } else if (both.size() == 1) {
        take(both.front(), fill.comboLink);
    } else if (both.empty() && toItem.size() == 1) {
        take(toItem.front(), fill.comboLink);
    } else if (coupons.empty() && items.size() == 1 && both.empty() && toItem.empty()) {
        take(items.front(), fill.comboLink);
        return true;
    }
    return false;
}

void addDoubts(std::vector<DistinctLink>& links, bool itemAsCombo, LinkFill& fill) {
    // Counted over every distinct link, used or not, to judge whether a lone coupon link has any
    // item to go with.
    const bool anyLeadsToItem = std::any_of(links.begin(), links.end(), [](const DistinctLink& l) {
        return l.leads == Leads::item || l.leads == Leads::both;
    });
    std::vector<const char*> boxesTold;
    for (const DistinctLink& link : links) {
        if (link.used) {
            // When itemAsCombo is true, only the one item page was taken, so this doubt is written
            // once.
            if (itemAsCombo) {
                fill.doubts.push_back(doubtAbout(literal::utf8::kDoubtItemWithoutCoupon.bytes(),
                                                 {link.text},
                                                 literal::utf8::kDoubtFilledAsCombo.bytes()));
            }
            continue;
        }
        const char* box = boxOf(link.kind);
        if (!box) {
            fill.doubts.push_back(doubtAbout(literal::utf8::kDoubtForeignLink.bytes(), {link.text},
                                             literal::utf8::kDoubtNotFilled.bytes()));
            continue;
        }
        // Includes the current link; for a link with no box, boxOf returned null earlier, so it
        // never gets here.
        const auto sameBox = linksWhere(links, [box](auto& l) { return boxOf(l.kind) == box; });
        const bool boxUsed =
            std::any_of(sameBox.begin(), sameBox.end(), [](auto* l) { return l->used; });
        // Two unused item pages of different items give one doubt that lists both, and boxesTold
        // skips the second.
        if (sameBox.size() >= 2 && !boxUsed) {
            if (std::find(boxesTold.begin(), boxesTold.end(), box) != boxesTold.end()) continue;
            boxesTold.push_back(box);
            fill.doubts.push_back(doubtAbout(severalOf(sameBox.size(), box), textsOf(sameBox),
                                             literal::utf8::kDoubtNotFilled.bytes()));
        } else if (link.leads == Leads::coupon && !anyLeadsToItem) {
            fill.doubts.push_back(doubtAbout(literal::utf8::kDoubtCouponWithoutItem.bytes(),
                                             {link.text}, literal::utf8::kDoubtNotFilled.bytes()));
        } else {
            fill.doubts.push_back(doubtAbout(literal::utf8::kDoubtUnusedLink.bytes(), {link.text},
                                             literal::utf8::kDoubtNotFilled.bytes()));
        }
    }
}

}  // namespace

// After a link is taken, from becomes to - 1, and the loop's from + 1 resumes the search at the
// link's end; segmentFrom is the previous link's end, so a label is never read across an earlier
// link.
std::vector<LinkOnLine> linksOnLine(const std::u32string& given, const std::u32string& plain,
                                    LinkLabel carried, const Vocabulary& words) {
    std::vector<LinkOnLine> links;
    for (std::size_t from = given.find(kScheme); from != std::u32string::npos;
         from = given.find(kScheme, from + 1)) {
        const std::size_t hostFrom = from + schemeLengthAt(given, from);
        const std::size_t to = linkEnd(given, hostFrom);
        // Skips "http" without "://" after it, and a scheme with nothing after it; the search then
        // goes on one character later.
        if (hostFrom == from || to == hostFrom) continue;
        const std::size_t segmentFrom = links.empty() ? 0 : links.back().to;
        LinkOnLine link = labelInFront(plain, segmentFrom, from, carried, words);
        link.to = to;
        links.push_back(link);
        from = to - 1;
    }
    return links;
}

LinkLabel linkLabelIn(const std::u32string& text, const Vocabulary& words) {
    // Tries each end from the text's end backward, so the label that ends last wins, and the
    // longest among those ending there.
    for (std::size_t end = text.size(); end > 0; --end) {
        const LabelAt label = labelEndingAt(text, end, words);
        if (label.length > 0) return label.label;
    }
    return LinkLabel::none;
}

bool isMarketplaceLink(const std::string& link) {
    const std::string host = hostOf(link);
    return std::any_of(std::begin(kMarketplaceDomains), std::end(kMarketplaceDomains),
                       [&host](std::string_view domain) {
                           // The host must equal the domain or end with "." and the domain;
                           // "x.shop.cn" matches "shop.cn" while "xshop.cn" does not.
                           return host == domain || (host.size() > domain.size() &&
                                                     host.compare(host.size() - domain.size(),
                                                                  domain.size(), domain) == 0 &&
                                                     host[host.size() - domain.size() - 1] == '.');
                       });
}

LinkFill fillLinks(const std::vector<FoundLink>& links) {
    LinkFill fill;
    std::vector<std::size_t> indexOfFound;
    std::vector<DistinctLink> distinct = distinctLinks(links, indexOfFound);
    // Must run before addDoubts, which reads the used marks that chooseWay sets.
    const bool itemAsCombo = chooseWay(distinct, fill);
    addDoubts(distinct, itemAsCombo, fill);
    // Every repeat of a taken link, and every page of the same item, is marked used too.
    for (std::size_t index : indexOfFound) fill.used.push_back(distinct[index].used);
    return fill;
}

}  // namespace cp::promotion
