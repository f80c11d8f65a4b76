// A picture's web address and a redirect's Location from any bytes. An address that is taken
// splits into a host, a port other than 0 and a target that begins with "/" and holds only what
// a request line may hold, no fragment; written whole again it reads back the same. A location
// followed from any address gives such parts too. An announced length is taken only where it is
// all digits, and then is their value.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/picture/web_address.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

bool requestLineByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte < 0x7F &&
           std::string_view("\"<>\\^`{|}[]#").find(c) == std::string_view::npos;
}

void checkParts(const WebAddress& parts) {
    require(!parts.host.empty(), "an address without a host");
    require(parts.port != 0, "an address with port 0");
    require(!parts.target.empty() && parts.target.front() == '/',
            "a target that does not begin with /");
    for (const char c : parts.target) {
        require(requestLineByte(c), "a target byte a request line may not hold as it is");
    }
    const std::optional<WebAddress> again = webAddressOf(wholeAddress(parts));
    require(again && *again == parts, "an address written whole does not read back the same");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> fields = fuzz::splitFields(data, size, 2);
    const std::optional<WebAddress> address = webAddressOf(fields[0]);
    if (address) checkParts(*address);
    const WebAddress from = address.value_or(WebAddress{true, "img.example.cn", 443, "/a/b.jpg"});
    if (const std::optional<WebAddress> to = redirectTarget(from, fields[1])) checkParts(*to);

    const std::optional<std::uint64_t> length = contentLength(fields[1]);
    std::string_view value = fields[1];
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
        value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    const bool allDigits =
        !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
    require(length.has_value() == allDigits,
            "a length taken from what is not digits alone, or digits refused");
    if (length && value.size() < 19) {
        require(*length == std::stoull(std::string(value)),
                "a length that is not its digits' value");
    }
    return 0;
}
