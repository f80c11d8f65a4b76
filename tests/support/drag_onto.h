// A drag with the mouse, as a user drags a picture out of a browser or a mail's attachments out
// of a mail program: from a window of this process onto a point of the screen, dropped there.
// What the tests and the bench drag onto the tool from another program.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "tests/support/data_object.h"

namespace cp::test {

struct Dropped {
    // What the target answered.
    DWORD effect = DROPEFFECT_NONE;
    // From the button going up until the drop returned: how long the drop held the program that
    // drags, and the target's thread.
    std::chrono::steady_clock::duration took{};
};

// Drags a data object offering `offers` from a window of its own onto `at` and lets the button
// go there; what the drop gave, or nothing when no drag began. The data object
// lives on a thread of its own, which, as the program that drags, goes on serving its streams
// after the drop: `dropped` is called there as soon as the drop returns, and the serving ends
// once servedEnough says so (asked every 20 ms) or after a minute.
std::optional<Dropped> dragOnto(std::vector<DragOffer> offers, POINT at,
                                const std::function<void(DWORD effect)>& dropped,
                                const std::function<bool()>& servedEnough);

}  // namespace cp::test
