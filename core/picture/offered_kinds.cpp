#include "core/picture/offered_kinds.h"

namespace cp {

KindOrder kindsToTry(OfferedKinds offered) {
    KindOrder order;
    for (std::size_t at = 0; at < kOfferedKindCount; ++at) {
        const auto source = static_cast<OfferedKind>(at);
        if (offered.has(source)) order.sources[order.count++] = source;
    }
    return order;
}

}  // namespace cp
