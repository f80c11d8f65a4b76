// The caption of the hint line after one of the three link boxes lost the focus: it
// names the way of giving links that the composer will use for the current texts.
#pragma once

#include <string>

#include "core/encodings.h"

namespace cp {

// The rules look at emptiness alone; the caption is in the given encoding (GBK without one).
template <class Encoding = Gbk>
std::string hintForCouponBox(const std::string& coupon, const std::string& order,
                             const std::string& combo);
template <class Encoding = Gbk>
std::string hintForOrderBox(const std::string& coupon, const std::string& order,
                            const std::string& combo);
template <class Encoding = Gbk>
std::string hintForComboBox(const std::string& coupon, const std::string& order,
                            const std::string& combo);

// The two ways the composer recognises; exactly the conditions it uses.
bool usesSeparateLinks(const std::string& coupon, const std::string& order,
                       const std::string& combo);
bool usesComboLink(const std::string& coupon, const std::string& order, const std::string& combo);

}  // namespace cp
