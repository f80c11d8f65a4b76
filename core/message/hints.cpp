/*
 * Picks the hint caption under each link box from the three boxes' emptiness alone, through the
 * same two tests the composer applies, so the hint names the way the composer will take.
 */
#include "core/message/hints.h"

#include "core/text/literals.h"

namespace cp {

// Both filled with the combo box empty gives the separate-links caption; any other mix, such as
// coupon "a" with order empty, gives the neutral one.
template <class Encoding>
Text<Encoding> hintForCouponBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                                const Text<Encoding>& combo) {
    using L = Literals<Encoding>;
    return usesSeparateLinks(coupon, order, combo) ? L::kHintSeparateFromCoupon : L::kHintNeutral;
}

template <class Encoding>
Text<Encoding> hintForOrderBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                               const Text<Encoding>& combo) {
    using L = Literals<Encoding>;
    return usesSeparateLinks(coupon, order, combo) ? L::kHintSeparateFromOrder : L::kHintNeutral;
}

// A combo link beside either separate link matches neither way and shows the neutral caption too.
template <class Encoding>
Text<Encoding> hintForComboBox(const Text<Encoding>& coupon, const Text<Encoding>& order,
                               const Text<Encoding>& combo) {
    using L = Literals<Encoding>;
    return usesComboLink(coupon, order, combo) ? L::kHintCombo : L::kHintNeutral;
}

// Instantiated for both encodings here, where the definitions live.
#define COUPONPASTE_HINT_RULES(Encoding)                                                   \
    template Text<Encoding> hintForCouponBox(const Text<Encoding>&, const Text<Encoding>&, \
                                             const Text<Encoding>&);                       \
    template Text<Encoding> hintForOrderBox(const Text<Encoding>&, const Text<Encoding>&,  \
                                            const Text<Encoding>&);                        \
    template Text<Encoding> hintForComboBox(const Text<Encoding>&, const Text<Encoding>&,  \
                                            const Text<Encoding>&);
COUPONPASTE_HINT_RULES(Gbk)
COUPONPASTE_HINT_RULES(Utf8)
#undef COUPONPASTE_HINT_RULES

}  // namespace cp
