#include "app/main_window.h"

#include <new>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/build_options.h"
#include "app/control_factory.h"
#include "app/label.h"
#include "app/reflection.h"
#include "app/resource_ids.h"
#include "app/running_copy.h"
#include "app/scale_adoption.h"
#include "app/window_menu.h"
#include "app/window_object.h"
#include "core/text/literals.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/picture/staging_file.h"
#include "platform/run_directory.h"
#include "platform/text_conversion.h"

namespace cp {
namespace {

// A fixed single frame with a title bar, Close and Minimize; no Maximize, no resizing.
constexpr DWORD kFrameStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The worker posts this when it has something to report.
constexpr UINT kWorkReported = WM_APP + 1;
// Posted by a drop, to take its picture once the drop is over.
constexpr UINT kPictureDropped = WM_APP + 2;
// Posted for the next part of a long copy text the fill writes.
constexpr UINT kCopyTextPart = WM_APP + 3;
static_assert(WorkProgress::kShowWorkTimer != WindowClosing::kCloseAnywayTimer);

}  // namespace

const MainWindow::MessageBinding MainWindow::kMessageBindings[] = {
    {WM_ACTIVATE, &MainWindow::onActivated},
    {WM_SETFOCUS, &MainWindow::onFocused},
    {WM_DROPFILES, &MainWindow::onFilesDropped},
    {kWorkReported, &MainWindow::onWorkReported},
    {kCopyTextPart, &MainWindow::onCopyTextPart},
    {kPictureDropped, &MainWindow::onPictureDropped},
    {WM_CLOSE, &MainWindow::onCloseAsked},
    {WM_TIMER, &MainWindow::onTimer},
    {WM_SYSCOMMAND, &MainWindow::onWindowMenuCommand},
    {WM_SETCURSOR, &MainWindow::onSetCursor},
    {kDpiChangedMessage, &MainWindow::onDpiChanged},
    {WM_DESTROY, &MainWindow::onDestroy},
    {WM_NCDESTROY, &MainWindow::onNcDestroy},
};

const MainWindow::EventBinding MainWindow::kEventBindings[] = {
    {kGenerateButton, ControlEvent::clicked, &MainWindow::generate},
    {kClearButton, ControlEvent::clicked, &MainWindow::clearForm},
    {kPastePictureButton, ControlEvent::clicked, &MainWindow::pastePicture},
    {kCouponLinkBox, ControlEvent::lostFocus, &MainWindow::showCouponBoxHint},
    {kOrderLinkBox, ControlEvent::lostFocus, &MainWindow::showOrderBoxHint},
    {kComboLinkBox, ControlEvent::lostFocus, &MainWindow::showComboBoxHint},
    {kTutorialLink, ControlEvent::leftButtonDown, &MainWindow::openTutorialPage},
};

MainWindow::MainWindow(HINSTANCE instance, const std::wstring& runDirectory,
                       const std::wstring& folderKey, ClipboardPublisher& publisher,
                       WorkSeams seams)
    : instance_(instance),
      runDirectoryNames_{utf8FromWide(runDirectory), gbkFolderName(runDirectory)},
      stagingPath_(wideFromUtf8(stagingImagePath<Utf8>(runDirectoryNames_.utf8))),
      folderMarkName_(folderMarkName(folderKey)),
      comeForwardMessage_(comeForwardMessage()),
      publisher_(publisher),
      formText_(controls_),
      worker_(stagingPath_, seams.gate),
      stager_(picture_, stagingPath_, worker_, this),
      delivery_({publisher_, worker_, stager_, picture_, readOut_, runDirectoryNames_,
                 seams.largestMessageMadeAtOnce}),
      workProgress_(picture_, stager_, delivery_),
      promotionFill_(stager_),
      copyText_(kCopyTextPart),
      closing_(worker_, delivery_),
      dropInbox_(kPictureDropped, seams.dropTarget) {}

bool MainWindow::build() {
    eventsHeld_ = true;
    if (!registerClasses(instance_) || !createFrame()) return false;
    if (!createControls() || !worker_.start(window_, kWorkReported)) {
        DestroyWindow(window_);
        return false;
    }
    showControls();
    addFillToWindowMenu(window_);
    eventsHeld_ = false;
    onCreated();
    return true;
}

void MainWindow::show() {
    ShowWindow(window_, SW_SHOW);
    keyboard_.restoreFocus();
}

bool MainWindow::registerClasses(HINSTANCE instance) {
    WNDCLASSEXW cls{};
    cls.cbSize = sizeof(cls);
    cls.lpfnWndProc = windowProc;
    cls.hInstance = instance;
    cls.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(COUPONPASTE_ICON),
                                              IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    cls.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(COUPONPASTE_ICON),
                                                IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    cls.hCursor = LoadCursor(nullptr, IDC_ARROW);
    cls.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    cls.lpszClassName = kMainWindowClass;
    return registerWindowClass(cls) && registerLabelClass(instance) &&
           PictureBox::registerClass(instance);
}

// Centred on the full screen (not the work area), hidden until show(). The display's scale is
// known once the window exists: it is made at the 96-DPI place, then sized for its display.
bool MainWindow::createFrame() {
    const RECT place = centredWindowRectAt(kLayoutDpi);
    if (!CreateWindowExW(0, kMainWindowClass, kWindowCaption, kFrameStyle, place.left, place.top,
                         place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                         instance_, this)) {
        return false;
    }
    dpi_ = dpiOfWindow(window_);
    if (dpi_ != kLayoutDpi) {
        const RECT scaled = centredWindowRectAt(dpi_);
        SetWindowPos(window_, nullptr, scaled.left, scaled.top, scaled.right - scaled.left,
                     scaled.bottom - scaled.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return true;
}

bool MainWindow::createControls() {
    fonts_ = FormFonts(dpi_);
    for (const ControlSpec& row : controlTable()) {
        HWND parent = row.parent == kTheWindow ? window_ : control(row.parent);
        void* createParam = row.kind == ControlKind::pictureBox ? &picture_ : nullptr;
        HWND created = createControl(row, controlRectAt(row, dpi_), parent, instance_, createParam);
        if (!created) return false;
        controls_[controlIndex(row.id)] = created;
        if (!setUpControl(row, created)) return false;
    }
    readOut_.attach(control(kReadOutBox));
    copyText_.attach(window_);
    notice_.returnTo(window_);
    keyboard_.attach(window_, &controls_);
    return true;
}

bool MainWindow::setUpControl(const ControlSpec& row, HWND created) {
    SendMessageW(created, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(fonts_, row)), FALSE);
    switch (row.kind) {
        case ControlKind::groupBox:
            return reflectNotifications(created);
        case ControlKind::label:
            setLabelTextColour(created, labelTextColour(row));
            return true;
        case ControlKind::editBox:
            // The standard limit would stop a long copy text at 32,767 characters.
            SendMessageW(created, EM_SETLIMITTEXT, 0, 0);
            return raiseEventsFromNotifications(created, *this);
        case ControlKind::button:
            return raiseEventsFromNotifications(created, *this);
        case ControlKind::pictureBox:
            return true;
    }
    return false;
}

void MainWindow::showControls() {
    for (HWND created : controls_) ShowWindow(created, SW_SHOWNA);
}

LRESULT CALLBACK MainWindow::windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = windowObject(window, message, lParam, &MainWindow::window_);
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    try {
        return self->handleMessage(message, wParam, lParam);
    } catch (const std::bad_alloc&) {
        self->tellFailure(true);
    } catch (...) {
        self->tellFailure(false);
    }
    return 0;
}

// The form stays as the user left it; only what was being done is lost, and the user hears it.
void MainWindow::tellFailure(bool noMemory) const noexcept {
    notice_.showFixed(noMemory ? literal::utf8::kActionNoMemory : literal::utf8::kActionFailed,
                      literal::utf8::kErrorTitle);
}

LRESULT MainWindow::handleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // A registered message has no constant to bind; 0 is no registration.
    if (message == comeForwardMessage_ && comeForwardMessage_ != 0) {
        comeForward();
        return kCameForward;
    }
    for (const MessageBinding& binding : kMessageBindings) {
        if (binding.message != message) continue;
        if (std::optional<LRESULT> result = (this->*binding.handler)(wParam, lParam)) {
            return *result;
        }
        break;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

std::optional<LRESULT> MainWindow::onActivated(WPARAM wParam, LPARAM) {
    if (LOWORD(wParam) == WA_INACTIVE) {
        keyboard_.rememberFocus();
    } else if (!HIWORD(wParam)) {
        keyboard_.restoreFocus();
    }
    return 0;
}

std::optional<LRESULT> MainWindow::onFocused(WPARAM, LPARAM) {
    keyboard_.restoreFocus();
    return 0;
}

std::optional<LRESULT> MainWindow::onCopyTextPart(WPARAM, LPARAM) {
    copyText_.writeNextPart();
    return 0;
}

std::optional<LRESULT> MainWindow::onCloseAsked(WPARAM, LPARAM) {
    closing_.ask(window_, eventsHeld_);
    return 0;
}

std::optional<LRESULT> MainWindow::onTimer(WPARAM timer, LPARAM) {
    if (timer == WindowClosing::kCloseAnywayTimer) {
        closing_.goAway(window_, eventsHeld_);
        return 0;
    }
    if (timer != WorkProgress::kShowWorkTimer) return std::nullopt;
    workProgress_.showOverdue(window_);
    return 0;
}

std::optional<LRESULT> MainWindow::onWindowMenuCommand(WPARAM command, LPARAM) {
    if ((command & 0xFFF0) != kFillFromClipboardCommand) return std::nullopt;
    if (!eventsHeld_) fillFromClipboard();
    return 0;
}

std::optional<LRESULT> MainWindow::onSetCursor(WPARAM, LPARAM lParam) {
    if (workProgress_.setCursor(LOWORD(lParam))) return TRUE;
    return std::nullopt;
}

// Moving the controls raises no event of the form.
std::optional<LRESULT> MainWindow::onDpiChanged(WPARAM wParam, LPARAM lParam) {
    if (!lParam) return 0;
    const bool eventsWereHeld = std::exchange(eventsHeld_, true);
    dpi_ = LOWORD(wParam);
    adoptDpi(window_, controls_, dpi_, *reinterpret_cast<const RECT*>(lParam), fonts_);
    eventsHeld_ = eventsWereHeld;
    return 0;
}

// Windows' own teardown comes first, then the window's. Picture work stops, and a staging file
// still being written is deleted once it is written. A generate still waiting for its picture is
// dropped: its press emptied the clipboard.
std::optional<LRESULT> MainWindow::onDestroy(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(window_, WM_DESTROY, wParam, lParam);
    copyText_.cancel();
    dropInbox_.close();
    delivery_.drop();
    worker_.close();
    if (!eventsHeld_) deleteStagingFile(stagingPath_);
    return result;
}

std::optional<LRESULT> MainWindow::onNcDestroy(WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(window_, WM_NCDESTROY, wParam, lParam);
    RemovePropW(window_, folderMarkName_.c_str());
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    window_ = nullptr;
    controls_.fill(nullptr);
    readOut_.attach(nullptr);
    notice_.returnTo(nullptr);
    keyboard_.attach(nullptr, nullptr);
    PostQuitMessage(0);
    return result;
}

void MainWindow::raise(ControlId source, ControlEvent event) {
    if (eventsHeld_) return;
    for (const EventBinding& binding : kEventBindings) {
        if (binding.source != source || binding.event != event) continue;
        try {
            (this->*binding.action)();
        } catch (const std::bad_alloc&) {
            tellFailure(true);
        } catch (...) {
            tellFailure(false);
        }
        return;
    }
}

// Files dropped the old way still come as WM_DROPFILES; every other drop comes through OLE.
void MainWindow::onCreated() {
    // The mark's name is the folder's; its value says nothing.
    SetPropW(window_, folderMarkName_.c_str(), window_);
    publisher_.registerFormats();
    stager_.clearPicture();
    DragAcceptFiles(window_, TRUE);
    dropInbox_.open(window_);
}

// The start that asked has allowed this process to take the foreground.
void MainWindow::comeForward() {
    if (IsIconic(window_)) ShowWindow(window_, SW_RESTORE);
    SetForegroundWindow(window_);
}

// A message whose blocks are made is placed before the picture's news is taken in: the staging
// file then gets a new picture only once that message can be taken off.
std::optional<LRESULT> MainWindow::onWorkReported(WPARAM, LPARAM) {
    WorkNews news = worker_.takeNews();
    Notices told;
    try {
        delivery_.placeMessagesMade(news, window_, told);
    } catch (const std::bad_alloc&) {
        tellMessageNotMade();
    }
    PictureNews picture = stager_.absorb(news);
    try {
        delivery_.afterPicture(window_, picture.trouble, told);
    } catch (const std::bad_alloc&) {
        tellMessageNotMade();
    }
    std::optional<Notice<Utf8>> fill = promotionFill_.afterPicture(picture.trouble);
    if (picture.trouble) told.insert(told.begin(), std::move(*picture.trouble));
    if (fill) told.insert(told.begin(), std::move(*fill));
    workProgress_.show(window_);
    tell(told);
    closing_.afterWork(window_, eventsHeld_);
    return 0;
}

void MainWindow::tell(const Notices& told) const {
    for (const Notice<Utf8>& notice : told) notice_.show(notice);
}

// Dropped anywhere on the window: files dropped on a control that takes none reach the window.
std::optional<LRESULT> MainWindow::onFilesDropped(WPARAM wParam, LPARAM) {
    const auto files = reinterpret_cast<HDROP>(wParam);
    std::vector<std::wstring> paths = filesOf(files);
    DragFinish(files);
    if (eventsHeld_) return 0;
    stager_.takePictureFromFiles(std::move(paths));
    tellPictureGiven(PictureNews());
    return 0;
}

// The window owns what the message hands it, taken or not.
std::optional<LRESULT> MainWindow::onPictureDropped(WPARAM wParam, LPARAM lParam) {
    const DropInbox::HandedPicture dropped = DropInbox::take(lParam);
    if (eventsHeld_) return 0;
    if (!dropped) {
        tellFailure(DropInbox::ranOutOfMemory(wParam));
        return 0;
    }
    tellPictureGiven(stager_.takeDroppedPicture(std::move(*dropped)));
    return 0;
}

bool MainWindow::preTranslate(const MSG& message) {
    if (!keyboard_.isOwnWindow(message.hwnd)) return false;
    // Ctrl+Shift+V anywhere in the window, before a box would paste: the window menu's item.
    if (isFillFromClipboardKey(message)) {
        PostMessageW(window_, WM_SYSCOMMAND, kFillFromClipboardCommand, 0);
        return true;
    }
    if (message.message == WM_LBUTTONDOWN) {
        // Raised at the press; the press then goes on to the control as usual.
        const int id = GetDlgCtrlID(message.hwnd);
        if (message.hwnd != window_ && isControlId(id)) {
            raise(static_cast<ControlId>(id), ControlEvent::leftButtonDown);
        }
        return false;
    }
    return keyboard_.preTranslateKey(message);
}

}  // namespace cp
