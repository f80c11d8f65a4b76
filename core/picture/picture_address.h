// A text that is the web address of a picture and nothing else: a picture's address dragged out
// of a browser ("UniformResourceLocatorW"), or copied alone. Only such an address is ever
// downloaded; whether it gives a picture its bytes tell.
#pragma once

#include <optional>

#include "core/text/encodings.h"

namespace cp {

// The address, without the ASCII white space around it, where the text is one http: or https:
// address the downloader asks for (webAddressOf, core/picture/web_address.h): the scheme in any
// case, "//", a host (a name, or an IPv6 address in brackets) with at most a port of 1 to 65535
// after it, and no space (U+00A0 and U+3000 included), line break or control character
// anywhere. Nothing for anything else: another scheme, an address without its scheme, several
// lines, words around it.
std::optional<Utf8Text> pictureAddress(const Utf8Text& text);

}  // namespace cp
