#include "platform/picture/imaging_component.h"

namespace cp {

ImagingComponent::~ImagingComponent() {
    factory_.reset();
    if (comStarted_) CoUninitialize();
}

IWICImagingFactory* ImagingComponent::factory() {
    if (tried_) return factory_.get();
    tried_ = true;
    // The factory is free-threaded: the picture's worker joins the multithreaded apartment,
    // which needs no message loop. A thread that runs COM already in another apartment can use
    // it as it is.
    const HRESULT started = CoInitializeEx(nullptr, COINIT_MULTITHREADED | COINIT_DISABLE_OLE1DDE);
    comStarted_ = SUCCEEDED(started);
    if (!comStarted_ && started != RPC_E_CHANGED_MODE) return nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                     reinterpret_cast<void**>(factory_.receive()));
    return factory_.get();
}

}  // namespace cp
