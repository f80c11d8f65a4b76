/*
 * Walks the kinds by their enum values, 0 to kOfferedKindCount - 1, keeping each offered one in
 * that order.
 */
#include "core/picture/offered_kinds.h"

namespace cp {

KindOrder kindsToTry(OfferedKinds offered) {
    KindOrder order;
    for (std::size_t at = 0; at < kOfferedKindCount; ++at) {
        const auto kind = static_cast<OfferedKind>(at);
        if (offered.has(kind)) order.kinds[order.count++] = kind;
    }
    return order;
}

}  // namespace cp
