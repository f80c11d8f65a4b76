// The caption of the hint line after one of the three link boxes lost the focus: it
// names the way of giving links that the composer will use for the current texts.
#pragma once

#include "core/text/encodings.h"

namespace cp {

// The rules look at emptiness alone; the caption is in the encoding of the boxes' texts.
template <class Encoding>
Text<Encoding> hintForCouponBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                                const Text<Encoding>& combo);
template <class Encoding>
Text<Encoding> hintForOrderBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                               const Text<Encoding>& combo);
template <class Encoding>
Text<Encoding> hintForComboBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                               const Text<Encoding>& combo);

// The two ways the composer recognises; exactly the conditions it uses.
template <class Encoding>
bool usesSeparateLinks(const Text<Encoding>& coupon, const Text<Encoding>& order,
                       const Text<Encoding>& combo) {
    return !coupon.empty() && !order.empty() && combo.empty();
}

template <class Encoding>
bool usesComboLink(const Text<Encoding>& coupon, const Text<Encoding>& order,
                   const Text<Encoding>& combo) {
    return coupon.empty() && order.empty() && !combo.empty();
}

}  // namespace cp
