// A picture's web address as the downloader asks for it: its scheme, host, port and the target
// it sends (path and query, in ASCII), and where a redirect's Location sends the next request.
// Only http: and https: are ever asked for; an address comes from core/picture/picture_address.h, a
// Location from the server, which may send anything.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cp {

struct WebAddress {
    bool secure = false;  // https
    // As written, in any case; an IPv6 address without its brackets.
    std::string host;
    std::uint16_t port = 80;
    // The path and the query as the request line carries them: "/" at least, every byte that
    // may not stand there as it is percent-encoded, no fragment.
    std::string target;

    friend bool operator==(const WebAddress& a, const WebAddress& b) {
        return a.secure == b.secure && a.host == b.host && a.port == b.port && a.target == b.target;
    }
};

// An address longer than this is neither asked for nor followed.
inline constexpr std::size_t kLongestWebAddress = 8192;

// The parts of an http: or https: address (the scheme in any case), its port the scheme's own
// where it names none. User information before "@" is left out: a pasted address never sends a
// name and password. Its path and query keep what a request line may hold ("%" included, taken
// as the address's own encoding) and percent-encode every other byte, those of characters
// beyond ASCII among them, as a browser sends them. Nothing for another scheme, no host, a host
// with any of "%<>\^|"`{}[]", an IPv6 address in brackets with anything but hex digits, ":" and
// ".", a port of anything but digits or beyond 1 to 65535, a space or control character
// anywhere, or more than kLongestWebAddress bytes.
std::optional<WebAddress> webAddressOf(std::string_view address);

// Whether the reference begins with a scheme: a letter, then letters, digits, "+", "-" or "."
// up to a ":" that comes before any "/", "?" or "#". A page's URL without one is relative.
bool namesAScheme(std::string_view reference);

// Where a redirect's Location sends a request made for `from` (RFC 3986, section 5): a whole
// address, one that leaves out the scheme ("//host/path"), an absolute path, a query or a path
// relative to from's; dot segments resolved, the fragment left out, white space around it
// ignored and a space inside it sent as "%20", as browsers do. Nothing for a location the tool
// does not follow: another scheme, an empty one, one with a control character (a line break
// included), one that breaks the rules above.
std::optional<WebAddress> redirectTarget(const WebAddress& from, std::string_view location);

// The address whole, as a proxy script is asked about it: "https://host:port/target".
std::string wholeAddress(const WebAddress& address);

// Whether the host is the computer itself: "localhost", 127.x.x.x or ::1. Such an address is
// never sent through a proxy.
bool isLoopback(const WebAddress& address);

// A Content-Length value: decimal digits, white space around them allowed, held at the largest
// std::uint64_t beyond it; nothing for anything else.
std::optional<std::uint64_t> contentLength(std::string_view value);

}  // namespace cp
