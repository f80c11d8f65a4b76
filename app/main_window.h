// The tool's one window: the form's 25 controls, the services the composer needs, and the
// actions bound to the events of the window and its controls.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <array>
#include <optional>
#include <string>

#include "app/control_table.h"
#include "app/display_scale.h"
#include "app/drop_inbox.h"
#include "app/events.h"
#include "app/form_text.h"
#include "app/keyboard_focus.h"
#include "app/message_delivery.h"
#include "app/picture_box.h"
#include "app/picture_stager.h"
#include "app/promotion_fill.h"
#include "app/read_out_box.h"
#include "app/task_modal_notice.h"
#include "app/text_in_parts.h"
#include "app/window_closing.h"
#include "app/work_progress.h"
#include "core/message/composer.h"
#include "core/message/generate.h"
#include "platform/clipboard/clipboard_publisher.h"
#include "platform/scoped_handles.h"
#include "platform/work/worker.h"

namespace cp {

// Where a test reaches into the window's work; the tool has the defaults.
struct WorkSeams {
    // Holds the worker's jobs at their bands until the test lets go.
    WorkGate* gate = nullptr;
    // A message whose blocks take more bytes than this is made on the worker.
    std::size_t largestMessageMadeAtOnce = kLargestMessageMadeAtOnce;
    // Where the window hands a test its drop target (with a reference the test releases), for
    // the test to drive as OLE would.
    IDropTarget** dropTarget = nullptr;
};

class MainWindow final : public EventSink, private PromotionFill::Form, private StagingFileUsers {
  public:
    // folderKey: the run directory's key (platform/folder_key.h), which marks the window as the
    // one of its folder.
    MainWindow(HINSTANCE instance, const std::wstring& runDirectory, const std::wstring& folderKey,
               ClipboardPublisher& publisher, WorkSeams seams = WorkSeams());
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Builds the window hidden with every control, then raises the created event. False, with
    // nothing left on the screen, when any part could not be made.
    bool build();
    // Shows the window centred and puts the caret into the title box.
    void show();

    // The keys and mouse presses that the window takes before any control sees them; true when
    // the message has been dealt with and must not be dispatched.
    bool preTranslate(const MSG& message);

    void raise(ControlId source, ControlEvent event) override;

  private:
    // A window message's handler; no value: the message goes on to DefWindowProcW.
    using MessageHandler = std::optional<LRESULT> (MainWindow::*)(WPARAM, LPARAM);
    struct MessageBinding {
        UINT message;
        MessageHandler handler;
    };
    using Action = void (MainWindow::*)();
    struct EventBinding {
        ControlId source;
        ControlEvent event;
        Action action;
    };

    static const MessageBinding kMessageBindings[];
    static const EventBinding kEventBindings[];

    // The window's own class and those of its self-drawn controls.
    static bool registerClasses(HINSTANCE instance);
    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // An exception that reached the window's procedure or an action: told, and the tool goes on.
    void tellFailure(bool noMemory) const noexcept;

    bool createFrame();
    bool createControls();
    bool setUpControl(const ControlSpec& row, HWND control);
    void showControls();

    // Window events.
    void onCreated();
    // A later start from the same folder asked the window to come to the front.
    void comeForward();
    std::optional<LRESULT> onActivated(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onFocused(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onFilesDropped(WPARAM files, LPARAM lParam);
    std::optional<LRESULT> onWorkReported(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onCopyTextPart(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onPictureDropped(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onCloseAsked(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onTimer(WPARAM timer, LPARAM lParam);
    std::optional<LRESULT> onWindowMenuCommand(WPARAM command, LPARAM lParam);
    std::optional<LRESULT> onSetCursor(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onDpiChanged(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onDestroy(WPARAM wParam, LPARAM lParam);
    std::optional<LRESULT> onNcDestroy(WPARAM wParam, LPARAM lParam);

    // Control actions.
    void generate();
    void clearForm();
    void pastePicture();
    void showCouponBoxHint();
    void showOrderBoxHint();
    void showComboBoxHint();
    void openTutorialPage();
    // Ctrl+Shift+V, or the window menu's item: the clipboard's text read as a promotion text
    // into all seven boxes, and a copied product card's picture taken with it.
    void fillFromClipboard();
    // The fill's fields into the form.
    void fill(const ComposerInput<Utf8>& fields) override;

    // Services.
    HWND control(ControlId id) const { return controls_[controlIndex(id)]; }
    // Every notice waits until the form and the picture are as the action leaves them: a notice
    // runs a message loop of its own, in which more news may come.
    void tell(const Notices& told) const;
    void tellPictureGiven(PictureNews news);
    // Memory ran out while a generate's message was made: it is dropped, and the user told.
    void tellMessageNotMade() noexcept;
    // Before the staging file gets a new picture: the message on the clipboard that names it
    // is taken off, and the read-out box says so.
    bool releaseStagingFile() override;

    HINSTANCE instance_;
    // The run directory as the documents name it, and the staging file's full path.
    const RunDirectoryNames runDirectoryNames_;
    const std::wstring stagingPath_;
    // The window's mark as the one of its folder, and the message a later start asks it with.
    const std::wstring folderMarkName_;
    const UINT comeForwardMessage_;
    ClipboardPublisher& publisher_;
    HWND window_ = nullptr;
    std::array<HWND, kControlCount> controls_{};
    FormText formText_;
    PictureBox picture_;
    ReadOutBox readOut_;
    TaskModalNotice notice_;
    Worker worker_;
    PictureStager stager_;
    MessageDelivery delivery_;
    WorkProgress workProgress_;
    // The fill from a promotion text, and what it has to tell once its picture is in.
    PromotionFill promotionFill_;
    // A filled copy text, which may be a page long, going into its box.
    TextInParts copyText_;
    WindowClosing closing_;
    // The window as a drop target.
    DropInbox dropInbox_;
    int dpi_ = kLayoutDpi;
    FormFonts fonts_;
    KeyboardFocus keyboard_;
    bool eventsHeld_ = true;
};

}  // namespace cp
