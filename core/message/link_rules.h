// How the pasted coupon and order links are checked and rewritten.
#pragma once

#include <string_view>

#include "core/text/encodings.h"

namespace cp {

// The marketplace's hosts as its users paste them, for these rules and the promotion reader.
inline constexpr char couponClaimHost[] = "taoquan.taobao.com";
inline constexpr char mobileShopHost[] = "shop.m.taobao.com";
inline constexpr char mallItemHost[] = "detail.tmall.com";
inline constexpr char marketItemHost[] = "item.taobao.com";
// Pages that lead to the coupon and the item together, whatever the words before them say.
inline constexpr std::string_view kCombinedPages[] = {"uland.taobao.com/coupon/edetail"};
// The platform's click links and the app's short links: only the words before them say where
// they lead.
inline constexpr std::string_view kPlatformLinks[] = {"s.click.taobao.com/", "m.tb.cn/h.",
                                                      "e.tb.cn/h."};
// Every host of the marketplace is one of these or a host below one.
inline constexpr std::string_view kMarketplaceDomains[] = {"taobao.com", "tmall.com", "tb.cn"};

// The pages in ASCII, the same bytes in either encoding; as a text of the encoding asked for.
template <class Encoding>
Text<Encoding> couponClaimLink();  // https://<claim host>/coupon/unify_apply.htm
template <class Encoding>
Text<Encoding> couponResultLink();  // https://<claim host>/coupon/unify_apply_result.htm
template <class Encoding>
Text<Encoding> mobileCouponLink();  // http://<mobile shop host>/shop/coupon.htm
template <class Encoding>
Text<Encoding> mallItemPrefix();  // https://<mall item host>/item.htm?
template <class Encoding>
Text<Encoding> marketItemPrefix();  // https://<market item host>/item.htm?

template <class Encoding>
struct CouponLinkResult {
    bool ok = false;
    Text<Encoding> link;
};

// The rules read the pasted text character by character in its encoding; the pages and the
// parameter names they look for are ASCII, the same bytes in both.

// Points any recognised coupon page at the mobile coupon page; words around the link
// and its query string survive.
template <class Encoding>
CouponLinkResult<Encoding> normaliseCouponLink(const Text<Encoding>& text);

// A link with parameters is cut down to the item page and its id. The empty text when
// it has parameters but no non-empty "id" among them: such a link names no item.
template <class Encoding>
Text<Encoding> canonicaliseOrderLink(const Text<Encoding>& text);

template <class Encoding>
bool isAcceptedOrderLink(const Text<Encoding>& link);

}  // namespace cp
