// A page's pictures as the core tests read them from a block: the pictures readHtmlPictures
// reads, their addresses, and pictures in base64 to put inside a page. Portable and header-only,
// as html_format.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/picture/html_pictures.h"
#include "core/text/byte_reader.h"

namespace cp::test {

// The largest picture taken, as the platform's: larger than any page's picture here.
inline constexpr std::uint64_t kLargest = 512ull << 20;

// A white PNG of 300 × 300 pixels (one bit each) in base64.
inline const std::string kLargePngBase64 =
    "iVBORw0KGgoAAAANSUhEUgAAASwAAAEsAQAAAABRBrPYAAAAIklEQVR42u3BMQEAAADCoPVPbQo/"
    "oAAAAAAAAAAAAAAAeBkttAABAZVTBAAAAABJRU5ErkJggg==";

// The GIF of one transparent pixel that counts a page's visitors.
inline const std::string kPixelGifBase64 =
    "R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7";

inline std::vector<HtmlPicture> picturesOf(const std::string& block,
                                           std::uint64_t largest = kLargest) {
    return readHtmlPictures(
        ByteReader(reinterpret_cast<const unsigned char*>(block.data()), block.size()), largest);
}

inline std::vector<std::string> addressesOf(const std::vector<HtmlPicture>& pictures) {
    std::vector<std::string> addresses;
    for (const HtmlPicture& picture : pictures) addresses.push_back(picture.address.bytes());
    return addresses;
}

}  // namespace cp::test
