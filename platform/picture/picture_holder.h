// The picture as the picture box holds it, and what the picture's way in asks of the box.
#pragma once

#include "core/text/bytes.h"

namespace cp {

// The picture box, as far as the picture's life is concerned.
class PictureHolder {
  public:
    // Shows the picture of these BMP file bytes; none, or an empty block, leaves the box blank.
    // A large picture comes with a smaller copy of it (core/picture/picture_preview.h), which the box
    // paints instead.
    virtual void setPicture(SharedBytes bytes, SharedBytes preview = nullptr) = 0;
    // The bytes it holds; none when it is blank.
    virtual SharedBytes heldBytes() const = 0;

  protected:
    ~PictureHolder() = default;
};

}  // namespace cp
