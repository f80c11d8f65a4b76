#include "tests/support/drag_onto.h"

#include <ole2.h>

#include <thread>
#include <utility>

#include "platform/scoped_handles.h"

namespace cp::test {

namespace {

constexpr DWORD kPatienceMs = 10000;
constexpr DWORD kServingMs = 60000;

// The drag's source: the drop happens when the left button goes up, and the first question the
// drag asks says it has begun.
class DragSource final : public IDropSource {
  public:
    explicit DragSource(HANDLE begun) : begun_(begun) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDropSource)) {
            *object = static_cast<IDropSource*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // It lives on the dragging thread's stack, for the length of the drag.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryContinueDrag(BOOL escape, DWORD keys) override {
        SetEvent(begun_);
        if (escape) return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) ? S_OK : DRAGDROP_S_DROP;
    }
    HRESULT STDMETHODCALLTYPE GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }

  private:
    HANDLE begun_;
};

void sendMouse(DWORD flags, int x, int y) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(x, 65535, GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = MulDiv(y, 65535, GetSystemMetrics(SM_CYSCREEN) - 1);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
}

// Messages are handled, as the thread of a program that drags handles them, until done says so
// or the time is up: what the target asks of the data object comes as messages.
template <class Done>
bool handleMessagesUntil(Done done, DWORD patienceMs) {
    const DWORD deadline = GetTickCount() + patienceMs;
    MSG message{};
    while (!done()) {
        if (static_cast<LONG>(deadline - GetTickCount()) <= 0) return false;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

// A press of the left button over the source window, once it has reached that window.
bool pressOver(HWND source, POINT at) {
    sendMouse(MOUSEEVENTF_MOVE, at.x, at.y);
    sendMouse(MOUSEEVENTF_LEFTDOWN, at.x, at.y);
    const DWORD deadline = GetTickCount() + kPatienceMs;
    MSG message{};
    while (static_cast<LONG>(deadline - GetTickCount()) > 0) {
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            continue;
        }
        const bool pressed = message.message == WM_LBUTTONDOWN && message.hwnd == source;
        DispatchMessageW(&message);
        if (pressed) return true;
    }
    return false;
}

// Under Wine a drag starts only from a button that went down over a window of the dragging
// program: the button goes down there, then DoDragDrop runs while another thread, once the
// drag has begun, moves the pointer to the target in steps and lets the button go.
std::optional<Dropped> dragOnThisThread(std::vector<DragOffer> offers, POINT at,
                                        const std::function<void(DWORD)>& dropped,
                                        const std::function<bool()>& servedEnough) {
    // A window of its own class: a static control lets the mouse through to what lies below.
    WNDCLASSW cls{};
    cls.lpfnWndProc = DefWindowProcW;
    cls.hInstance = GetModuleHandleW(nullptr);
    cls.lpszClassName = L"CouponPasteDragSource";
    RegisterClassW(&cls);
    const win::Window source(CreateWindowExW(WS_EX_TOPMOST, cls.lpszClassName, L"drag source",
                                             WS_POPUP | WS_VISIBLE, 10, 10, 120, 120, nullptr,
                                             nullptr, cls.hInstance, nullptr));
    const win::File begun(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!source || !begun) return std::nullopt;
    UpdateWindow(source.get());
    const POINT from = {70, 70};
    if (!pressOver(source.get(), from)) return std::nullopt;

    std::chrono::steady_clock::time_point letGo{};
    std::thread mover([&] {
        if (WaitForSingleObject(begun.get(), kPatienceMs) != WAIT_OBJECT_0) return;
        for (int step = 1; step <= 10; ++step) {
            sendMouse(MOUSEEVENTF_MOVE, from.x + (at.x - from.x) * step / 10,
                      from.y + (at.y - from.y) * step / 10);
            Sleep(30);
        }
        letGo = std::chrono::steady_clock::now();
        sendMouse(MOUSEEVENTF_LEFTUP, at.x, at.y);
    });
    const win::ComPtr<IDataObject> data = dataObjectOffering(std::move(offers));
    DragSource dragSource(begun.get());
    DWORD effect = DROPEFFECT_NONE;
    const HRESULT outcome =
        DoDragDrop(data.get(), &dragSource, DROPEFFECT_COPY | DROPEFFECT_MOVE, &effect);
    const auto returned = std::chrono::steady_clock::now();
    SetEvent(begun.get());
    mover.join();
    if (outcome != DRAGDROP_S_DROP) return std::nullopt;
    dropped(effect);
    handleMessagesUntil(servedEnough, kServingMs);
    return Dropped{effect, returned - letGo};
}

}  // namespace

std::optional<Dropped> dragOnto(std::vector<DragOffer> offers, POINT at,
                                const std::function<void(DWORD effect)>& dropped,
                                const std::function<bool()>& servedEnough) {
    std::optional<Dropped> outcome;
    std::thread dragging([&] {
        if (FAILED(OleInitialize(nullptr))) return;
        outcome = dragOnThisThread(std::move(offers), at, dropped, servedEnough);
        OleUninitialize();
    });
    dragging.join();
    return outcome;
}

}  // namespace cp::test
