// How the pasted coupon and order links are checked and rewritten.
#pragma once

#include "core/text_primitives.h"

namespace cp {

// Hosts as the marketplace's users paste them.
inline constexpr char couponClaimHost[] = "taoquan.taobao.com";
inline constexpr char mobileShopHost[] = "shop.m.taobao.com";
inline constexpr char mallItemHost[] = "detail.tmall.com";
inline constexpr char marketItemHost[] = "item.taobao.com";

// The pages in ASCII, the same bytes in either encoding.
std::string couponClaimLink();   // https://<claim host>/coupon/unify_apply.htm
std::string couponResultLink();  // https://<claim host>/coupon/unify_apply_result.htm
std::string mobileCouponLink();  // http://<mobile shop host>/shop/coupon.htm
std::string mallItemPrefix();    // https://<mall item host>/item.htm?
std::string marketItemPrefix();  // https://<market item host>/item.htm?

struct CouponLinkResult {
    bool ok = false;
    EncodedText link;
};

// The rules read the pasted text character by character in the given encoding (GBK
// without one); the pages and the parameter names they look for are ASCII, the same bytes
// in both.

// Points any recognised coupon page at the mobile coupon page; words around the link
// and its query string survive.
template <class Encoding = Gbk>
CouponLinkResult normaliseCouponLink(const std::string& text);

// A link with parameters is cut down to the item page and its id. The empty text when
// it has parameters but no non-empty "id" among them: such a link names no item.
template <class Encoding = Gbk>
std::string canonicaliseOrderLink(const std::string& text);

template <class Encoding = Gbk>
bool isAcceptedOrderLink(const std::string& link);

}  // namespace cp
