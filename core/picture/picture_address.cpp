#include "core/picture/picture_address.h"

#include <cstddef>
#include <string>

#include "core/picture/web_address.h"
#include "core/text/ascii.h"

namespace cp {
namespace {

// Whether a space, a line break or a control character begins at `at`: what no address holds.
// Beyond ASCII: the controls U+0080 to U+009F, the no-break space and the ideographic space.
bool breaksAddressAt(const std::string& text, std::size_t at) {
    const auto byte = [&text](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u;
    };
    if (byte(at) <= 0x20 || byte(at) == 0x7F) return true;
    if (byte(at) == 0xC2) return byte(at + 1) >= 0x80 && byte(at + 1) <= 0xA0;
    return text.compare(at, 3, "\xE3\x80\x80") == 0;
}

}  // namespace

std::optional<Utf8Text> pictureAddress(const Utf8Text& text) {
    const std::string address(asciiTrimmed(text.bytes(), isCSpace));
    for (std::size_t at = 0; at < address.size(); ++at) {
        if (breaksAddressAt(address, at)) return std::nullopt;
    }
    // The downloader's own reading, so that every address given here is one it asks for.
    if (!webAddressOf(address)) return std::nullopt;
    return Utf8Text(address);
}

}  // namespace cp
