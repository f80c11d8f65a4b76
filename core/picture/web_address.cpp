/*
 * Parses pasted http and https addresses into host, port and request target, and works out where a
 * redirect's Location sends the next request. webAddressOf refuses spaces and control bytes,
 * strips the scheme, reads the authority's host and port, and percent-encodes the rest.
 * redirectTarget encodes inner spaces, then parses a whole Location, lends it from's scheme, or
 * merges it with from's path through resolvedPath and withoutDotSegments. The remaining functions
 * rebuild the whole address, recognise loopback hosts and read a Content-Length value.
 */
#include "core/picture/web_address.h"

#include <vector>

#include "core/text/ascii.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// A space, a control character or DEL: what no address holds.
bool breaksAddress(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // 0x20 is the space and every byte below it a control byte; refusing them keeps line breaks
    // out of the request line.
    return byte <= 0x20 || byte == 0x7F;
}

// What a request line's path and query may hold as it is (RFC 3986: unreserved characters,
// sub-delimiters, ":", "@", "/", "?"), and "%", taken as the address's own encoding.
bool standsAsItIs(char c) {
    if (isAsciiLetter(c) || isAsciiDigit(c)) return true;
    for (const char allowed : string_view("-._~!$&'()*+,;=:@/?%")) {
        if (c == allowed) return true;
    }
    return false;
}

std::string encodedTarget(string_view pathAndQuery) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(pathAndQuery.size());
    for (const char c : pathAndQuery) {
        if (standsAsItIs(c)) {
            out += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            // Every other byte, each UTF-8 byte included, becomes "%" and two capital hex digits:
            // a space gives %20, the byte 0xC3 gives %C3.
            out += {'%', kHex[byte >> 4], kHex[byte & 15]};
        }
    }
    return out;
}

// The path and query before any fragment.
string_view withoutFragment(string_view text) {
    return text.substr(0, text.find('#'));
}

// Up to five digits, 1 to 65535.
std::optional<std::uint16_t> portOf(string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    std::uint32_t port = 0;
    for (const char c : digits) {
        if (!isAsciiDigit(c)) return std::nullopt;
        // Five digits at most keep the total below 100000, so it cannot overflow before the range
        // check; "00080" reads as 80.
        port = port * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    return static_cast<std::uint16_t>(port);
}

// What an IPv6 address in brackets is written with: hex digits, ":" and "." (an IPv4 address at
// its end).
bool isIpv6Address(string_view host) {
    for (const char c : host) {
        if (asciiHexValue(c) < 0 && c != ':' && c != '.') return false;
    }
    return true;
}

// The host and port of an authority, its user information left out.
bool readAuthority(string_view authority, WebAddress& address) {
    // The last "@" is taken, so an "@" inside a password still falls in the left-out user part.
    const std::size_t at = authority.rfind('@');
    if (at != kNone) authority.remove_prefix(at + 1);
    string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        // close == 1 means empty brackets, "[]".
        if (close == kNone || close == 1 || !isIpv6Address(authority.substr(1, close - 1))) {
            return false;
        }
        address.host = std::string(authority.substr(1, close - 1));
        const string_view rest = authority.substr(close + 1);
        // Only a port may follow the bracket: "[::1]x" is refused, "[::1]:8080" gives port 8080.
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) port = rest.substr(1);
    } else {
        const std::size_t colon = authority.find(':');
        address.host = std::string(authority.substr(0, colon));
        // Without brackets the first colon splits host from port, so a bare "::1" leaves an empty
        // host and is refused below.
        if (colon != kNone) port = authority.substr(colon + 1);
    }
    if (address.host.empty() || address.host.find_first_of("%<>\\^|\"`{}[]") != kNone) {
        return false;
    }
    // "host:" with no digits keeps the scheme's port.
    if (port.empty()) return true;
    const std::optional<std::uint16_t> number = portOf(port);
    if (number) address.port = *number;
    return number.has_value();
}

// The path of a target, up to its query.
string_view pathOf(string_view target) {
    return target.substr(0, target.find('?'));
}

// RFC 3986's remove_dot_segments for a path that begins with "/": "." and ".." segments
// resolved, never above the root.
std::string withoutDotSegments(string_view path) {
    std::vector<string_view> kept;
    bool endsInFolder = false;
    // Segments are read from after the leading slash; every caller passes a path starting with
    // "/".
    for (std::size_t at = 1;;) {
        const std::size_t slash = path.find('/', at);
        const std::size_t end = slash == kNone ? path.size() : slash;
        const string_view segment = path.substr(at, end - at);
        if (segment == ".") {
            // A last "." or ".." keeps the trailing slash: "/a/b/.." gives "/a/", while "/../x"
            // gives "/x", never going above the root.
            endsInFolder = true;
        } else if (segment == "..") {
            if (!kept.empty()) kept.pop_back();
            endsInFolder = true;
        } else {
            kept.push_back(segment);
            endsInFolder = false;
        }
        if (slash == kNone) break;
        at = slash + 1;
    }
    std::string out;
    out.reserve(path.size());
    for (const string_view segment : kept) {
        out += '/';
        out.append(segment);
    }
    // A path that keeps nothing, such as "/..", still gives "/".
    if (out.empty() || endsInFolder) out += '/';
    return out;
}

// A reference that names no scheme and no host: a path, a query or both, resolved against
// from's path.
WebAddress resolvedPath(const WebAddress& from, string_view reference) {
    WebAddress to = from;
    const std::size_t question = reference.find('?');
    const string_view path = reference.substr(0, question);
    const string_view query = question == kNone ? string_view() : reference.substr(question);
    const string_view fromPath = pathOf(from.target);
    // A reference that is only a query, "?x=1", keeps from's path and replaces its query; a lone
    // fragment leaves from's target as it was.
    if (path.empty()) {
        to.target = std::string(fromPath) + (question == kNone
                                                 ? std::string(from.target.substr(fromPath.size()))
                                                 : encodedTarget(query));
        return to;
    }
    std::string merged;
    if (path.front() == '/') {
        merged = std::string(path);
    } else {
        // A relative path replaces from's last segment: from "/img/a.png" and "b.png" give
        // "/img/b.png".
        merged = std::string(fromPath.substr(0, fromPath.rfind('/') + 1));
        merged.append(path);
    }
    to.target = withoutDotSegments(encodedTarget(merged)) + encodedTarget(query);
    return to;
}

}  // namespace

std::optional<WebAddress> webAddressOf(string_view address) {
    if (address.size() > kLongestWebAddress) return std::nullopt;
    for (const char c : address) {
        if (breaksAddress(c)) return std::nullopt;
    }
    WebAddress parts;
    const std::size_t scheme = webSchemeLengthAt(address, 0);
    if (scheme == 0) return std::nullopt;
    if (scheme == sizeof "https://" - 1) {
        parts.secure = true;
        parts.port = 443;
    }
    address.remove_prefix(scheme);
    const std::size_t authorityEnd = address.find_first_of("/?#");
    if (!readAuthority(address.substr(0, authorityEnd), parts)) return std::nullopt;
    const string_view rest =
        authorityEnd == kNone ? string_view() : withoutFragment(address.substr(authorityEnd));
    parts.target =
        rest.empty() || rest.front() != '/' ? "/" + encodedTarget(rest) : encodedTarget(rest);
    return parts;
}

bool namesAScheme(string_view reference) {
    if (reference.empty() || !isAsciiLetter(reference.front())) return false;
    for (const char c : reference) {
        if (c == ':') return true;
        // Meeting "/", "?", "#" or any other byte before a colon makes the reference relative:
        // "a/b:c" names no scheme.
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

std::optional<WebAddress> redirectTarget(const WebAddress& from, string_view location) {
    location = asciiTrimmed(location, isSpaceOrTab);
    if (location.empty() || location.size() > kLongestWebAddress) return std::nullopt;
    std::string reference;
    reference.reserve(location.size());
    for (const char c : location) {
        if (c == ' ') {
            // Only the space is encoded; a tab or other control byte inside still refuses the
            // Location.
            reference += "%20";
        } else if (breaksAddress(c)) {
            return std::nullopt;
        } else {
            reference += c;
        }
    }
    if (namesAScheme(reference)) return webAddressOf(reference);
    if (reference.size() >= 2 && reference[0] == '/' && reference[1] == '/') {
        return webAddressOf((from.secure ? "https:" : "http:") + reference);
    }
    return resolvedPath(from, withoutFragment(reference));
}

std::string wholeAddress(const WebAddress& address) {
    std::string whole = address.secure ? "https://" : "http://";
    // A plain host ends at its first colon, so only an IPv6 host holds one, and only it gets its
    // brackets back.
    const bool ipv6 = address.host.find(':') != std::string::npos;
    whole += ipv6 ? "[" + address.host + "]" : address.host;
    if (address.port != (address.secure ? 443 : 80)) whole += ":" + std::to_string(address.port);
    return whole + address.target;
}

bool isLoopback(const WebAddress& address) {
    std::string host;
    // Lowered so that "LOCALHOST" matches too; the host itself keeps its case.
    for (const char c : address.host) host += asciiLowered(c);
    if (host == "localhost" || host == "::1" || host == "0:0:0:0:0:0:0:1") return true;
    // 127.0.0.0/8, written as four numbers.
    if (host.compare(0, 4, "127.") != 0) return false;
    int dots = 0;
    for (const char c : host) {
        if (c == '.') {
            ++dots;
        } else if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return dots == 3 && host.back() != '.' && host.find("..") == std::string::npos;
}

std::optional<std::uint64_t> contentLength(string_view value) {
    value = asciiTrimmed(value, isSpaceOrTab);
    if (value.empty()) return std::nullopt;
    constexpr std::uint64_t kHeld = ~std::uint64_t{0};
    std::uint64_t length = 0;
    for (const char c : value) {
        if (!isAsciiDigit(c)) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Checked before multiplying, so length*10+digit stays within 64 bits; beyond that the
        // value is held at the largest, never wrapped round.
        length = length > (kHeld - digit) / 10 ? kHeld : length * 10 + digit;
    }
    return length;
}

}  // namespace cp
