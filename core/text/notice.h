// What the user is told in a message box: its text and its title.
#pragma once

#include "core/text/encodings.h"

namespace cp {

// A message box's text and title, in the encoding of whoever raised it.
template <class Encoding>
struct Notice {
    Text<Encoding> text;
    Text<Encoding> title;
};

}  // namespace cp
