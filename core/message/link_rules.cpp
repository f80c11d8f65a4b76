/*
 * Builds the marketplace's fixed page addresses from the host constants and rewrites pasted links
 * with them: a coupon link is pointed at the mobile coupon page, and an order link with more than
 * one parameter is rebuilt as the item page and its id.
 */
#include "core/message/link_rules.h"

#include <string>
#include <utility>

#include "core/text/text_primitives.h"

namespace cp {
namespace {

constexpr char kSecure[] = "https://";
constexpr char kItemPath[] = ".com/item.htm?";
constexpr char kIdName[] = "id=";
constexpr char kParameterSeparator[] = "&";

// ASCII, which is the same bytes in either encoding, as a text of the encoding at hand.
template <class Encoding>
Text<Encoding> ascii(std::string text) {
    return Text<Encoding>(std::move(text));
}

// A page's address: its scheme, host and path.
std::string page(const char* scheme, const char* host, const char* path) {
    return std::string(scheme).append(host).append(path);
}

// The value of the first parameter named exactly "id", up to the next "&" or the end.
template <class Encoding>
Text<Encoding> itemIdParameter(const Text<Encoding>& link) {
    // The lead "?" or "&" stops a name such as "pid" from matching; in "?pid=5&id=7" only "&id="
    // is found, and of two leads the earlier wins.
    TextPos best = kNotFound;
    for (const char* lead : {"?id=", "&id="}) {
        const TextPos at = findText(link, ascii<Encoding>(lead));
        if (at != kNotFound && (best == kNotFound || at < best)) best = at;
    }
    if (best == kNotFound) return Text<Encoding>();
    // The value runs from past the four-character lead to the first "&": "&id=42&spm=x" gives
    // "42", "&id=&x" the empty text.
    const Text<Encoding> value = midText(link, best + 4, textLength(link));
    const TextPos end = findText(value, ascii<Encoding>(kParameterSeparator));
    return end == kNotFound ? value : midText(value, 1, end - 1);
}

}  // namespace

template <class Encoding>
Text<Encoding> couponClaimLink() {
    return ascii<Encoding>(page("https://", couponClaimHost, "/coupon/unify_apply.htm"));
}
template <class Encoding>
Text<Encoding> couponResultLink() {
    return ascii<Encoding>(page("https://", couponClaimHost, "/coupon/unify_apply_result.htm"));
}
template <class Encoding>
Text<Encoding> mobileCouponLink() {
    return ascii<Encoding>(page("http://", mobileShopHost, "/shop/coupon.htm"));
}
template <class Encoding>
Text<Encoding> mallItemPrefix() {
    return ascii<Encoding>(page("https://", mallItemHost, "/item.htm?"));
}
template <class Encoding>
Text<Encoding> marketItemPrefix() {
    return ascii<Encoding>(page("https://", marketItemHost, "/item.htm?"));
}

template <class Encoding>
CouponLinkResult<Encoding> normaliseCouponLink(const Text<Encoding>& text) {
    const Text<Encoding> mobile = mobileCouponLink<Encoding>();
    for (const Text<Encoding>& claimPage :
         {couponClaimLink<Encoding>(), couponResultLink<Encoding>()}) {
        if (findText(text, claimPage) != kNotFound) {
            return {true, replaceAll(text, claimPage, mobile)};
        }
    }
    // A link already at the mobile page passes unchanged; other text is refused with an empty
    // link.
    if (findText(text, mobile) != kNotFound) return {true, text};
    return {false, Text<Encoding>()};
}

template <class Encoding>
Text<Encoding> canonicaliseOrderLink(const Text<Encoding>& text) {
    // Without an "&" the link is kept whole, words around it included.
    if (findText(text, ascii<Encoding>(kParameterSeparator)) == kNotFound) return text;
    const Text<Encoding> id = itemIdParameter(text);
    if (isEmpty(id)) return Text<Encoding>();
    const Text<Encoding> secure = ascii<Encoding>(kSecure);
    const Text<Encoding> itemPath = ascii<Encoding>(kItemPath);
    const Text<Encoding> host = textBetween(text, secure, itemPath);
    return concatText(secure, host, itemPath, concatText(ascii<Encoding>(kIdName), id));
}

template <class Encoding>
bool isAcceptedOrderLink(const Text<Encoding>& link) {
    return findText(link, mallItemPrefix<Encoding>()) != kNotFound ||
           findText(link, marketItemPrefix<Encoding>()) != kNotFound;
}

// Instantiated here for both encodings.
#define COUPONPASTE_LINK_RULES(Encoding)                                            \
    template Text<Encoding> couponClaimLink<Encoding>();                            \
    template Text<Encoding> couponResultLink<Encoding>();                           \
    template Text<Encoding> mobileCouponLink<Encoding>();                           \
    template Text<Encoding> mallItemPrefix<Encoding>();                             \
    template Text<Encoding> marketItemPrefix<Encoding>();                           \
    template CouponLinkResult<Encoding> normaliseCouponLink(const Text<Encoding>&); \
    template Text<Encoding> canonicaliseOrderLink(const Text<Encoding>&);           \
    template bool isAcceptedOrderLink(const Text<Encoding>&);
COUPONPASTE_LINK_RULES(Gbk)
COUPONPASTE_LINK_RULES(Utf8)
#undef COUPONPASTE_LINK_RULES

}  // namespace cp
