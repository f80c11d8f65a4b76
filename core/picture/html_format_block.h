// An "HTML Format" block as programs put it on the clipboard: the description's lines (its
// offsets and the page it was copied from), then the HTML and the fragment in it that was
// copied. Read as the programs write it, and as they write it wrong.
#pragma once

#include <optional>
#include <string_view>

#include "core/picture/web_address.h"
#include "core/text/byte_reader.h"

namespace cp {

// The fragment, and the page's address where the block names an http: or https: one: what
// relative addresses are made whole against.
struct HtmlPage {
    std::string_view fragment;
    std::optional<WebAddress> address;
};

// The block's fragment lies between the <!--StartFragment--> and <!--EndFragment--> comments
// (white space inside them and any case allowed; the first start and the last end); where they
// are missing, where StartFragment and EndFragment say, when they lie in order between the
// description and the block's end; else the whole HTML. The description's SourceURL line names
// the page.
HtmlPage htmlPageOf(std::string_view block);

// The block up to its first zero byte.
std::string_view htmlBlockText(const ByteReader& block);

}  // namespace cp
