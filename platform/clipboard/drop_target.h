// The window as a target of OLE drag and drop: what browsers, mail programs and Explorer drag
// onto it. A drag that offers a picture shows as a copy (never a move: the source keeps its
// file), with the drag's image drawn by the system's helper; a drop reads what it brings while
// the drop is going on and hands it to the window.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <oleidl.h>
#include <shobjidl.h>
// clang-format on

#include "platform/clipboard/dropped_picture.h"
#include "platform/scoped_handles.h"

namespace cp {

// What the window does with a drop, on its own thread.
class DropSink {
  public:
    virtual void pictureDropped(OfferedPicture dropped) = 0;
    // Reading the drop failed: memory was short (noMemory), or anything else.
    virtual void dropFailed(bool noMemory) = 0;

  protected:
    ~DropSink() = default;
};

class DropTarget final : public IDropTarget {
  public:
    DropTarget(HWND window, DropSink& sink);
    DropTarget(const DropTarget&) = delete;
    DropTarget& operator=(const DropTarget&) = delete;

    // Registers the window for drops (OLE must be started on the thread); false where it cannot
    // be. Revoked before the window is destroyed, on the window's thread; the drag image's
    // helper goes then too.
    bool registerWindow();
    void revoke();

    // IUnknown: the window holds the first reference; OLE takes its own while it is registered.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDropTarget.
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL at,
                                        DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL at, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL at,
                                   DWORD* effect) override;

  private:
    ~DropTarget() = default;

    HWND window_;
    DropSink& sink_;
    LONG references_ = 1;
    bool registered_ = false;
    // The drag in progress offers a picture.
    bool accepting_ = false;
    // Draws the drag's image over the window, from the first drag on; none where the system has
    // no helper.
    win::ComPtr<IDropTargetHelper> helper_;
};

}  // namespace cp
