// The picture as the picture box holds it, and what the picture's way in asks of the box.
#pragma once

#include <memory>

#include "core/bytes.h"

namespace cp {

// The picture's BMP file bytes: shared between the box, the staging file's writer and the
// picture's copy for the HTML, never changed.
using SharedBytes = std::shared_ptr<const ByteBlock>;

// The picture box, as far as the picture's life is concerned.
class PictureHolder {
  public:
    // Shows the picture of these BMP file bytes; none, or an empty block, leaves the box blank.
    virtual void setPicture(SharedBytes bytes) = 0;
    // The bytes it holds; none when it is blank.
    virtual SharedBytes heldBytes() const = 0;

  protected:
    ~PictureHolder() = default;
};

}  // namespace cp
