#include "core/promotion/links.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/ascii.h"
#include "core/text/distinct_texts.h"
#include "core/text/encodings.h"
#include "core/message/link_rules.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"

namespace cp::promotion {
namespace {

// The first letter of the schemes, in either case: "https://", "HTTPS://", "Http://".
constexpr std::string_view kSchemeStarts = "hH";
// Characters that never stand in a link; any character outside ASCII ends one as well.
constexpr std::string_view kNotInLink = "\"'<>\\^`{|}()[]";
constexpr std::string_view kTrailingPunctuation = ".,;:!?";

enum class LinkKind : std::uint8_t {
    couponPage,
    itemPage,
    combinedPage,
    platformLink,
    marketplacePage,
    otherSite,
    // A coupon or item page with its scheme not in lower case (HTTPS://item.taobao.com/...),
    // which the composer's rules refuse as it is written.
    capitalScheme
};

// Where a link leads, for the way of filling the form.
enum class Leads : std::uint8_t { nowhere, coupon, item, both };

bool isLinkByte(char c) {
    return c > 0x20 && c < 0x7F && kNotInLink.find(c) == std::string_view::npos;
}

std::size_t linkEnd(std::string_view line, std::size_t hostFrom) {
    std::size_t to = hostFrom;
    while (to < line.size() && isLinkByte(line[to])) ++to;
    while (to > hostFrom && kTrailingPunctuation.find(line[to - 1]) != std::string_view::npos) {
        --to;
    }
    return to;
}

bool isLinkFiller(char32_t c, const Vocabulary& words) {
    if (isSpace(c) || isPunctuation(c) || c >= 0x1F000) return true;
    if (c >= 0x2190 && c < 0x3000) return true;  // arrows and symbols pointing at the link
    return isOneOf(c, words.linkFillers);
}

struct LabelAt {
    LinkLabel label = LinkLabel::none;
    std::size_t length = 0;
};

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
            return {at - label.length, linkFrom, linkFrom, 0, 0, label.label};
        }
        if (at == segmentFrom || !isLinkFiller(plain[at - 1], words)) break;
        --at;
    }
    const bool startsLine = at == 0;
    return {linkFrom, linkFrom, linkFrom, 0, 0, startsLine ? carried : LinkLabel::none};
}

std::string_view afterScheme(std::string_view link) {
    const std::size_t at = link.find("://");
    return at == std::string_view::npos ? link : link.substr(at + 3);
}

// The domain (in lower case) itself, or a host below it, whatever the case of its letters.
bool isWithinDomain(std::string_view host, std::string_view domain) {
    if (host.size() < domain.size() ||
        !holdsAsciiWordAt(host, host.size() - domain.size(), domain)) {
        return false;
    }
    return host.size() == domain.size() || host[host.size() - domain.size() - 1] == '.';
}

// A link that goes on after one of the prefixes.
template <std::size_t N>
bool goesOnAfterAny(std::string_view text, const std::string_view (&prefixes)[N]) {
    return std::any_of(std::begin(prefixes), std::end(prefixes), [text](std::string_view prefix) {
        return text.size() > prefix.size() && startsWith(text, prefix);
    });
}

bool isCouponPage(std::string_view link) {
    return startsWith(link, couponClaimLink<Utf8>().bytes()) ||
           startsWith(link, couponResultLink<Utf8>().bytes()) ||
           startsWith(link, mobileCouponLink<Utf8>().bytes());
}

std::string canonicalItemPage(std::string_view link) {
    return canonicaliseOrderLink<Utf8>(Utf8Text(std::string(link))).bytes();
}

// An item page that the composer accepts as the order link.
bool isItemPage(std::string_view link) {
    return (startsWith(link, mallItemPrefix<Utf8>().bytes()) ||
            startsWith(link, marketItemPrefix<Utf8>().bytes())) &&
           isAcceptedOrderLink<Utf8>(Utf8Text(canonicalItemPage(link)));
}

LinkKind kindOf(std::string_view link) {
    const std::size_t scheme = webSchemeLengthAt(link, 0);
    const std::string_view lowerScheme = scheme == 8 ? "https://" : "http://";
    if (link.substr(0, scheme) != lowerScheme) {
        const LinkKind kind = kindOf(std::string(lowerScheme) + std::string(link.substr(scheme)));
        return kind == LinkKind::couponPage || kind == LinkKind::itemPage ? LinkKind::capitalScheme
                                                                          : kind;
    }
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
        case LinkKind::platformLink:
            if (label == LinkLabel::coupon) return Leads::coupon;
            return label == LinkLabel::order ? Leads::item : Leads::both;
        default:
            return Leads::nowhere;
    }
}

// The boxes a link can go to, in the order of their names in the doubts.
constexpr std::size_t kLinkBoxes = 3;
const char* const kBoxNames[kLinkBoxes] = {literal::utf8::kDoubtCouponLink.bytes(),
                                           literal::utf8::kDoubtOrderLink.bytes(),
                                           literal::utf8::kDoubtComboLink.bytes()};

// The box a link of this kind could go to; none for a link that fits no box.
std::optional<std::size_t> boxOf(LinkKind kind) {
    switch (kind) {
        case LinkKind::couponPage:
            return 0;
        case LinkKind::itemPage:
            return 1;
        case LinkKind::combinedPage:
        case LinkKind::platformLink:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace

// One link of the text however often it stands there; item pages of one item are one link.
struct DistinctLink {
    std::string_view text;  // where it first stands
    LinkKind kind;
    Leads leads;
    bool used = false;
};

namespace {

template <class Predicate>
std::vector<DistinctLink*> linksWhere(std::vector<DistinctLink>& links, Predicate holds) {
    std::vector<DistinctLink*> chosen;
    for (DistinctLink& link : links) {
        if (holds(link)) chosen.push_back(&link);
    }
    return chosen;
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

// The links that could go to one box, counted once for all the doubts.
struct BoxTally {
    std::size_t count = 0;
    bool used = false;
    bool told = false;
    std::vector<std::string_view> named;  // the first kMostValuesNamed of them
};

std::array<BoxTally, kLinkBoxes> tallyBoxes(const std::vector<DistinctLink>& links) {
    std::array<BoxTally, kLinkBoxes> boxes;
    for (const DistinctLink& link : links) {
        const std::optional<std::size_t> box = boxOf(link.kind);
        if (!box) continue;
        BoxTally& tally = boxes[*box];
        ++tally.count;
        tally.used = tally.used || link.used;
        if (tally.named.size() < kMostValuesNamed) tally.named.push_back(link.text);
    }
    return boxes;
}

std::string doubtAboutLink(const char* what, std::string_view link, const char* ending) {
    return doubtAbout(what, {link}, 1, ending);
}

void addDoubts(const std::vector<DistinctLink>& links, bool itemAsCombo, LinkFill& fill) {
    const bool anyLeadsToItem = std::any_of(links.begin(), links.end(), [](const DistinctLink& l) {
        return l.leads == Leads::item || l.leads == Leads::both;
    });
    std::array<BoxTally, kLinkBoxes> boxes = tallyBoxes(links);
    const char* notFilled = literal::utf8::kDoubtNotFilled.bytes();
    for (const DistinctLink& link : links) {
        if (link.used) {
            if (itemAsCombo) {
                fill.doubts.push_back(doubtAboutLink(literal::utf8::kDoubtItemWithoutCoupon.bytes(),
                                                     link.text,
                                                     literal::utf8::kDoubtFilledAsCombo.bytes()));
            }
            continue;
        }
        const std::optional<std::size_t> box = boxOf(link.kind);
        if (!box) {
            fill.doubts.push_back(doubtAboutLink(link.kind == LinkKind::capitalScheme
                                                     ? literal::utf8::kDoubtCapitalScheme.bytes()
                                                     : literal::utf8::kDoubtForeignLink.bytes(),
                                                 link.text, notFilled));
            continue;
        }
        BoxTally& tally = boxes[*box];
        if (tally.count >= 2 && !tally.used) {
            if (tally.told) continue;
            tally.told = true;
            fill.doubts.push_back(doubtAbout(severalOf(tally.count, kBoxNames[*box]), tally.named,
                                             tally.count, notFilled));
        } else if (link.leads == Leads::coupon && !anyLeadsToItem) {
            fill.doubts.push_back(doubtAboutLink(literal::utf8::kDoubtCouponWithoutItem.bytes(),
                                                 link.text, notFilled));
        } else {
            fill.doubts.push_back(
                doubtAboutLink(literal::utf8::kDoubtUnusedLink.bytes(), link.text, notFilled));
        }
    }
}

}  // namespace

LinkTally::LinkTally() = default;
LinkTally::~LinkTally() = default;

void LinkTally::add(std::string_view link, LinkLabel label) {
    const LinkKind kind = kindOf(link);
    const DistinctTexts::Added added =
        seen_.add(kind == LinkKind::itemPage ? std::string_view(canonicalItemPage(link)) : link);
    distinctOfFound_.push_back(added.index);
    if (added.isNew) distinct_.push_back({link, kind, leadsOf(kind, label)});
}

LinkFill LinkTally::fill() {
    LinkFill fill;
    const bool itemAsCombo = chooseWay(distinct_, fill);
    addDoubts(distinct_, itemAsCombo, fill);
    // Sized once and set in place: no growing, whose bit-shifting code the program would carry
    // for this alone.
    fill.used = std::vector<bool>(distinctOfFound_.size());
    auto flag = fill.used.begin();
    for (std::size_t index : distinctOfFound_) *flag++ = distinct_[index].used;
    return fill;
}

std::vector<LinkOnLine> linksOnLine(std::string_view line, const std::u32string& plain,
                                    LinkLabel carried, const Vocabulary& words) {
    std::vector<LinkOnLine> links;
    // The characters are followed through the bytes only as far as the last link found.
    std::size_t byteAt = 0;
    std::size_t characterAt = 0;
    for (std::size_t from = line.find_first_of(kSchemeStarts); from != std::string_view::npos;
         from = line.find_first_of(kSchemeStarts, from + 1)) {
        const std::size_t scheme = webSchemeLengthAt(line, from);
        if (scheme == 0) continue;
        const std::size_t to = linkEnd(line, from + scheme);
        if (to == from + scheme) continue;
        // An ASCII byte always begins a character of its own, so `from` is reached exactly.
        for (; byteAt < from; ++characterAt) {
            byteAt += Utf8::characterAt(line, byteAt, Utf8::Reading::strict).length;
        }
        const std::size_t segmentFrom = links.empty() ? 0 : links.back().to;
        LinkOnLine link = labelInFront(plain, segmentFrom, characterAt, carried, words);
        link.to = characterAt + (to - from);
        link.byteFrom = from;
        link.byteTo = to;
        links.push_back(link);
        from = to - 1;
    }
    return links;
}

LinkLabel linkLabelIn(const std::u32string& text, const Vocabulary& words) {
    for (std::size_t end = text.size(); end > 0; --end) {
        const LabelAt label = labelEndingAt(text, end, words);
        if (label.length > 0) return label.label;
    }
    return LinkLabel::none;
}

bool isMarketplaceLink(std::string_view link) {
    const std::string_view rest = afterScheme(link);
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#:"));
    return std::any_of(std::begin(kMarketplaceDomains), std::end(kMarketplaceDomains),
                       [host](std::string_view domain) { return isWithinDomain(host, domain); });
}

}  // namespace cp::promotion
