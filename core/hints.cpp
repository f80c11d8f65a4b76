/*
 * The hint captions choose their wording from two emptiness tests, and the composer uses the same
 * tests to choose how links go into the message.
 */
#include "core/hints.h"

#include "core/literals.h"

namespace cp {

bool usesSeparateLinks(const std::string& coupon, const std::string& order,
                       const std::string& combo) {
    // Coupon and order filled with combo empty. For example, all three filled matches neither
    // rule, so the hints stay neutral and the composer adds no link lines.
    return !coupon.empty() && !order.empty() && combo.empty();
}

bool usesComboLink(const std::string& coupon, const std::string& order, const std::string& combo) {
    return coupon.empty() && order.empty() && !combo.empty();
}

template <class Encoding>
std::string hintForCouponBox(const std::string& coupon, const std::string& order,
                             const std::string& combo) {
    using L = Literals<Encoding>;
    // The coupon and order boxes share the separate-links test, but each box shows its own caption
    // when it passes.
    return usesSeparateLinks(coupon, order, combo) ? L::kHintSeparateFromCoupon : L::kHintNeutral;
}

template <class Encoding>
std::string hintForOrderBox(const std::string& coupon, const std::string& order,
                            const std::string& combo) {
    using L = Literals<Encoding>;
    return usesSeparateLinks(coupon, order, combo) ? L::kHintSeparateFromOrder : L::kHintNeutral;
}

template <class Encoding>
std::string hintForComboBox(const std::string& coupon, const std::string& order,
                            const std::string& combo) {
    using L = Literals<Encoding>;
    return usesComboLink(coupon, order, combo) ? L::kHintCombo : L::kHintNeutral;
}

// The templates are defined here, not in the header, so each encoding's three functions are
// instantiated explicitly. Another encoding needs its own line below.
#define COUPONPASTE_HINT_RULES(Encoding)                                                    \
    template std::string hintForCouponBox<Encoding>(const std::string&, const std::string&, \
                                                    const std::string&);                    \
    template std::string hintForOrderBox<Encoding>(const std::string&, const std::string&,  \
                                                   const std::string&);                     \
    template std::string hintForComboBox<Encoding>(const std::string&, const std::string&,  \
                                                   const std::string&);
COUPONPASTE_HINT_RULES(Gbk)
COUPONPASTE_HINT_RULES(Utf8)
#undef COUPONPASTE_HINT_RULES

}  // namespace cp
