// The Windows Imaging Component, which decodes and encodes picture files: loaded when a thread
// first needs it, not when the tool starts, and kept while its owner lives.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <wincodec.h>
// clang-format on

#include "platform/scoped_handles.h"

namespace cp {

// Serves the thread that first asks it for its factory, in the multithreaded apartment; it
// lets COM go on that thread too.
class ImagingComponent {
  public:
    ImagingComponent() = default;
    ~ImagingComponent();
    ImagingComponent(const ImagingComponent&) = delete;
    ImagingComponent& operator=(const ImagingComponent&) = delete;

    // The factory, made on first use; null when COM or the component cannot be had.
    IWICImagingFactory* factory();

  private:
    bool tried_ = false;
    bool comStarted_ = false;
    win::ComPtr<IWICImagingFactory> factory_;
};

}  // namespace cp
