/*
 * Lists the offered sources in the enum's own order, whatever order they were offered in.
 */
#include "core/picture/picture_source.h"

namespace cp {

SourceOrder sourcesToTry(OfferedSources offered) {
    SourceOrder order;
    for (std::size_t at = 0; at < kPictureSourceCount; ++at) {
        const auto source = static_cast<PictureSource>(at);
        if (offered.has(source)) order.sources[order.count++] = source;
    }
    return order;
}

}  // namespace cp
