/*
 * Reads a data: URL's header and content: saysBase64Url and roomFor look for the header's
 * ";base64" mark, and decodeDataUrl takes the media type, turns percent escapes into bytes and
 * feeds each byte to a DataDecoder, which does the base64 and the counting.
 */
#include "core/text/data_address.h"

#include <algorithm>

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// Whether the URL's header (between "data:" and ",") ends in ";base64", spaces allowed.
bool saysBase64(string_view header) {
    std::size_t end = header.size();
    while (end > 0 && header[end - 1] == ' ') --end;
    // Case is ignored, so a header of "image/png ; Base64 " passes.
    if (end < 6 || !holdsAsciiWordAt(header, end - 6, "base64")) return false;
    end -= 6;
    while (end > 0 && header[end - 1] == ' ') --end;
    return end > 0 && header[end - 1] == ';';
}

}  // namespace

bool saysBase64Url(string_view url) {
    const std::size_t comma = url.find(',');
    // The first five bytes are taken to be "data:" and are not checked.
    return comma != kNone && saysBase64(url.substr(5, comma - 5));
}

bool decodeDataUrl(string_view url, DataDecoder& decoder, std::string* mediaType) {
    const std::size_t comma = url.find(',');
    if (comma == kNone) return false;
    const string_view header = url.substr(5, comma - 5);
    if (mediaType) {
        const string_view type =
            asciiTrimmed(header.substr(0, std::min(header.find(';'), header.size())));
        for (const char c : type) *mediaType += asciiLowered(c);
    }
    const string_view content = url.substr(comma + 1);
    // Reading stops at the decoder's first problem, so broken or oversized content is not read
    // further.
    for (std::size_t at = 0; at < content.size() && decoder.problem() == DataProblem::none; ++at) {
        // at + 2 < size keeps both hex digits within the content, so a "%4" at the end goes
        // through as two plain bytes.
        if (content[at] == '%' && at + 2 < content.size() && asciiHexValue(content[at + 1]) >= 0 &&
            asciiHexValue(content[at + 2]) >= 0) {
            decoder.take(static_cast<unsigned char>(asciiHexValue(content[at + 1]) << 4 |
                                                    asciiHexValue(content[at + 2])));
            at += 2;
        } else {
            decoder.take(static_cast<unsigned char>(content[at]));
        }
    }
    decoder.finish();
    return true;
}

std::uint64_t roomFor(string_view url, std::uint64_t most) {
    // Base64 gives at most three bytes per four characters, plus two for a partial group, so the
    // whole URL's length bounds the decoded size.
    const std::uint64_t size = saysBase64Url(url) ? url.size() / 4 * 3 + 2 : url.size();
    return std::min(size, most);
}

}  // namespace cp
