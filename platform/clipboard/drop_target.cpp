#include "platform/clipboard/drop_target.h"

#include <shlguid.h>

#include <new>

namespace cp {

namespace {

// A copy, where the source allows one: never a move, which would take its file away.
DWORD effectFor(bool accepting, DWORD allowed) {
    return accepting ? (DROPEFFECT_COPY & allowed) : DROPEFFECT_NONE;
}

}  // namespace

DropTarget::DropTarget(HWND window, DropSink& sink) : window_(window), sink_(sink) {}

bool DropTarget::registerWindow() {
    registered_ = SUCCEEDED(RegisterDragDrop(window_, this));
    return registered_;
}

// The helper goes with the registration, while COM is still there on the window's thread.
void DropTarget::revoke() {
    if (registered_) RevokeDragDrop(window_);
    registered_ = false;
    helper_.reset();
}

HRESULT DropTarget::QueryInterface(REFIID id, void** object) {
    if (!object) return E_POINTER;
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropTarget)) {
        *object = static_cast<IDropTarget*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DropTarget::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG DropTarget::Release() {
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
}

// The helper is made at the first drag rather than at the window's start, which does only what
// every run needs.
HRESULT DropTarget::DragEnter(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    if (!helper_ && registered_) {
        CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                         reinterpret_cast<void**>(helper_.receive()));
    }
    accepting_ = data && offersAPicture(*data);
    *effect = effectFor(accepting_, *effect);
    POINT point{at.x, at.y};
    if (helper_) helper_->DragEnter(window_, data, &point, *effect);
    return S_OK;
}

HRESULT DropTarget::DragOver(DWORD, POINTL at, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    *effect = effectFor(accepting_, *effect);
    POINT point{at.x, at.y};
    if (helper_) helper_->DragOver(&point, *effect);
    return S_OK;
}

HRESULT DropTarget::DragLeave() {
    accepting_ = false;
    if (helper_) helper_->DragLeave();
    return S_OK;
}

// Everything the drop brings is read before it returns; nothing that goes wrong here may reach
// the program that dragged.
HRESULT DropTarget::Drop(IDataObject* data, DWORD, POINTL at, DWORD* effect) {
    if (!effect) return E_INVALIDARG;
    const bool accepting = accepting_ && data && (*effect & DROPEFFECT_COPY);
    accepting_ = false;
    *effect = effectFor(accepting, *effect);
    POINT point{at.x, at.y};
    if (helper_) helper_->Drop(data, &point, *effect);
    if (!accepting) return S_OK;
    try {
        sink_.pictureDropped(readDroppedPicture(*data));
    } catch (const std::bad_alloc&) {
        sink_.dropFailed(true);
    } catch (...) {
        sink_.dropFailed(false);
    }
    return S_OK;
}

}  // namespace cp
