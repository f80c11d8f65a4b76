#include "core/picture/picture_address.h"

#include <cstddef>
#include <string>

#include "core/text/ascii.h"

namespace cp {
namespace {

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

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

// Empty, or up to five digits of at most 65535.
bool isPort(const std::string& port) {
    if (port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    return port.empty() || std::stoul(port) <= 65535;
}

// The authority: user information up to its last "@" (left alone), then the host and a port.
bool isAuthority(const std::string& authority) {
    const std::size_t at = authority.rfind('@');
    const std::string hostAndPort = at == std::string::npos ? authority : authority.substr(at + 1);
    std::size_t hostEnd = 0;
    if (!hostAndPort.empty() && hostAndPort[0] == '[') {
        const std::size_t close = hostAndPort.find(']');
        if (close == std::string::npos || close == 1 ||
            hostAndPort.find_first_not_of("0123456789abcdefABCDEF:.", 1) != close) {
            return false;
        }
        hostEnd = close + 1;
    } else {
        hostEnd = hostAndPort.find(':');
        if (hostEnd == std::string::npos) hostEnd = hostAndPort.size();
        if (hostEnd == 0 || hostAndPort.find_first_of("[]<>\\^|", 0) < hostEnd) return false;
    }
    if (hostEnd == hostAndPort.size()) return true;
    return hostAndPort[hostEnd] == ':' && isPort(hostAndPort.substr(hostEnd + 1));
}

}  // namespace

std::optional<Utf8Text> pictureAddress(const Utf8Text& text) {
    const std::string& bytes = text.bytes();
    std::size_t first = 0;
    std::size_t end = bytes.size();
    while (first < end && isAsciiSpace(bytes[first])) ++first;
    while (end > first && isAsciiSpace(bytes[end - 1])) --end;
    const std::string address = bytes.substr(first, end - first);
    for (std::size_t at = 0; at < address.size(); ++at) {
        if (breaksAddressAt(address, at)) return std::nullopt;
    }
    const std::size_t scheme = webSchemeLengthAt(address, 0);
    if (scheme == 0) return std::nullopt;
    const std::size_t authorityEnd = address.find_first_of("/?#", scheme);
    const std::string authority = address.substr(
        scheme, authorityEnd == std::string::npos ? std::string::npos : authorityEnd - scheme);
    if (!isAuthority(authority)) return std::nullopt;
    return Utf8Text(address);
}

}  // namespace cp
