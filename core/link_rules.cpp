/*
 * Recognises the marketplace's coupon and item links by plain substring search in the chosen
 * encoding and rewrites them into one fixed form. Coupon pages are pointed at the mobile coupon
 * page, and order links are cut down to their item id. The link builders join ASCII pieces, so
 * their bytes serve both encodings.
 */
#include "core/link_rules.h"

namespace cp {
namespace {

constexpr char kSecure[] = "https://";
constexpr char kItemPath[] = ".com/item.htm?";
constexpr char kIdName[] = "id=";
constexpr char kParameterSeparator[] = "&";

// The value of the first parameter named exactly "id", up to the next "&" or the end.
template <class Encoding>
std::string itemIdParameter(const std::string& link) {
    TextPos best = kNotFound;
    // Both leads are tried and the earlier match wins, so a parameter such as "pid=" is never
    // taken for "id".
    for (const char* lead : {"?id=", "&id="}) {
        const TextPos at = findText<Encoding>(link, lead);
        if (at != kNotFound && (best == kNotFound || at < best)) best = at;
    }
    if (best == kNotFound) return std::string();
    const std::string value = midText(link, best + 4, textLength(link));
    const TextPos end = findText<Encoding>(value, kParameterSeparator);
    return end == kNotFound ? value : midText(value, 1, end - 1);
}

}  // namespace

std::string couponClaimLink() {
    return concatText("https://", couponClaimHost, "/coupon/unify_apply.htm");
}
std::string couponResultLink() {
    return concatText("https://", couponClaimHost, "/coupon/unify_apply_result.htm");
}
std::string mobileCouponLink() {
    return concatText("http://", mobileShopHost, "/shop/coupon.htm");
}
std::string mallItemPrefix() {
    return concatText("https://", mallItemHost, "/item.htm?");
}
std::string marketItemPrefix() {
    return concatText("https://", marketItemHost, "/item.htm?");
}

template <class Encoding>
CouponLinkResult normaliseCouponLink(const std::string& text) {
    const std::string mobile = mobileCouponLink();
    // Every occurrence of the first claim page found is replaced. A text that already holds the
    // mobile page is accepted unchanged.
    for (const std::string& claimPage : {couponClaimLink(), couponResultLink()}) {
        if (findText<Encoding>(text, claimPage) != kNotFound) {
            return {true, replaceAll<Encoding>(text, claimPage, mobile)};
        }
    }
    if (findText<Encoding>(text, mobile) != kNotFound) return {true, text};
    return {false, std::string()};
}

template <class Encoding>
std::string canonicaliseOrderLink(const std::string& text) {
    // A link with no "&" has at most one parameter and is kept as pasted.
    if (findText<Encoding>(text, kParameterSeparator) == kNotFound) return text;
    const std::string id = itemIdParameter<Encoding>(text);
    if (isEmpty(id)) return std::string();
    const std::string host = textBetween<Encoding>(text, kSecure, kItemPath);
    return concatText(kSecure, host, kItemPath, concatText(kIdName, id));
}

template <class Encoding>
bool isAcceptedOrderLink(const std::string& link) {
    // Either prefix anywhere in the text is enough. The empty text that canonicaliseOrderLink
    // gives for a link with no id fails here.
    return findText<Encoding>(link, mallItemPrefix()) != kNotFound ||
           findText<Encoding>(link, marketItemPrefix()) != kNotFound;
}

template CouponLinkResult normaliseCouponLink<Gbk>(const std::string&);
template CouponLinkResult normaliseCouponLink<Utf8>(const std::string&);
template std::string canonicaliseOrderLink<Gbk>(const std::string&);
template std::string canonicaliseOrderLink<Utf8>(const std::string&);
template bool isAcceptedOrderLink<Gbk>(const std::string&);
template bool isAcceptedOrderLink<Utf8>(const std::string&);

}  // namespace cp
