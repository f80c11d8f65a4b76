// What an <img>'s attributes declare: its size in pixels (its width and height attributes, its
// style's width and height), and where its picture is on the web: a URL on the page made a web
// address, the largest candidate of a srcset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/picture/web_address.h"
#include "core/text/encodings.h"

namespace cp {

// A srcset offers no more candidates worth a look than this.
inline constexpr std::size_t kMostSrcsetCandidates = 32;

// A width or height attribute in pixels: digits after any white space (a fraction and a "px"
// after them as a browser reads them); nothing for a percentage or anything else.
std::optional<std::uint32_t> attributePixels(std::string_view value);

// The last width and height declarations of a style, which decide over the attributes: each
// pixels, or nothing for another unit.
struct StyleSize {
    std::optional<std::optional<std::uint32_t>> width, height;
};

StyleSize styleSize(std::string_view style);

// The http: or https: address a URL names on the page: whole as it is, without its scheme (as
// shop pages write their pictures' addresses) with the page's scheme or https:, or relative to
// the page's address; nothing for any other scheme, or a relative one on an unknown page.
std::optional<Utf8Text> webAddressIn(std::string_view url, const std::optional<WebAddress>& page);

// The web address of a srcset's largest candidate (HTML's "parse a srcset attribute", at most
// kMostSrcsetCandidates candidates): the widest by its w descriptor where any says a width, else
// the densest (1x where it says nothing); the first of equals. Nothing where no candidate is a
// web address.
std::optional<Utf8Text> largestInSrcset(std::string_view srcset,
                                        const std::optional<WebAddress>& page);

}  // namespace cp
