// The real CouponPaste.exe, started from a private copy folder and driven from outside
// through the window system, the way a user drives it.
#pragma once

#include <windows.h>

#include <chrono>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "app/control_ids.h"
#include "desktop.h"
#include "tests/support/form_fields.h"
#include "tests/support/launcher.h"
#include "waiting.h"

namespace cp::e2e {

// The folder that holds this test program and the tool (the build's bin folder).
using test::programDirectory;

// The shown main window of the tool running as that process; null when there is none.
HWND findShownMainWindow(DWORD processId);
// Every shown main window of the tool that this test program built or started, whichever
// process it belongs to; a copy of the tool open beside the tests is not counted.
std::vector<HWND> shownMainWindows();

// A fresh folder with its own copy of CouponPaste.exe: the tool's run directory, so each
// test has its own staging file at a path it knows. Removed with all it holds.
class RunFolder {
  public:
    // nameEnding: text at the end of the folder's name.
    explicit RunFolder(const std::wstring& nameEnding = std::wstring());
    ~RunFolder();
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    bool ready() const { return ready_; }
    const std::wstring& widePath() const { return widePath_; }
    std::wstring wideExecutable() const { return widePath_ + L"\\CouponPaste.exe"; }
    std::wstring wideStagingFile() const { return widePath_ + L"\\待发图片.bmp"; }
    // Without a trailing backslash, as the ANSI calls name it (a character the code page lacks
    // is its default character).
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "\\" + name; }
    std::string executable() const { return file("CouponPaste.exe"); }
    // "待发图片.bmp" in this folder.
    std::string stagingFile() const;
    // The same file as the rich document names it: the folder, a forward slash, the name.
    std::string stagingPathInDocument() const;

  private:
    std::wstring widePath_;
    std::string path_;
    bool ready_ = false;
};

// What the user enters in the seven input boxes, 编辑框1 to 编辑框7.
using FormTexts = test::FormFields<std::string>;

class ToolSession {
  public:
    // folderNameEnding: text at the end of the run folder's name.
    explicit ToolSession(const std::wstring& folderNameEnding = std::wstring())
        : ownFolder_(std::in_place, folderNameEnding), folder_(*ownFolder_) {}
    // Another copy of the tool, started from the same folder as that session's.
    explicit ToolSession(const RunFolder& sharedFolder) : folder_(sharedFolder) {}
    ~ToolSession();
    ToolSession(const ToolSession&) = delete;
    ToolSession& operator=(const ToolSession&) = delete;

    const RunFolder& folder() const { return folder_; }

    // Starts the tool and waits until its main window is shown; false when it is not, with
    // the step that failed in whyNotStarted().
    bool start();
    // Starts the tool and waits for nothing: a start that is to show no window of its own, or
    // one whose window the test awaits later. executable: another spelling of the path of the
    // folder's copy (in another case, by its short name); the folder's own by default. False
    // when the process could not be started, with the reason in whyNotStarted().
    bool launch(const std::wstring& executable = std::wstring());
    // Waits until the launched tool's main window is shown; false when it is not, as start().
    bool awaitWindow();
    // A launched tool that is to show no window of its own, watched until it ends, within
    // kPatience: its exit code (none while it still runs), and whether a main window of its
    // own was seen meanwhile.
    struct End {
        std::optional<DWORD> exitCode;
        bool showedWindow = false;
    };
    End watchToTheEnd() const;
    const std::string& whyNotStarted() const { return whyNotStarted_; }

    HWND window() const { return window_; }
    HWND control(ControlId id) const;
    DWORD processId() const { return process_.id(); }
    bool running() const;

    // --- what the user sees ---
    std::string text(ControlId id) const;
    // The control that has the keyboard focus in the tool (its caret).
    HWND focus() const;
    bool focusReaches(ControlId id) const;
    // The control's rectangle on the screen.
    RECT screenRect(ControlId id) const;
    // Waits, within kPatience, until each of the controls shows ink on the screen: its caption
    // or its text is drawn.
    bool showsInkIn(std::initializer_list<ControlId> ids) const;
    // Waits, within kPatience, until the tool has handled every message posted to it before
    // the call (a push among them, and a message box it raised is up by then) and no picture
    // work goes on (pictureWorkEnded); false when it has not. Input from the keyboard and the mouse
    // is not ordered with posted messages: a later key whose effect is seen is the way to know that
    // earlier keys were taken.
    bool handledEverythingPosted() const;
    // Waits, within kWorkPatience, until no picture work goes on in the tool: what a paste or a
    // drop handed to its worker has ended, the picture's copy for the HTML included (the
    // picture box's text, which tells the work's progress, is empty). False when it has not.
    bool pictureWorkEnded() const;

    // --- what the user does ---
    // Sets a box's content at once, where the test is about content, not typing: as the ANSI
    // calls give it (GBK), or every character. Waits for the tool to take it, however busy it
    // is (sendAndWait); false, with a test failure, when it did not.
    bool setText(ControlId id, const std::string& text) const;
    bool setWideText(ControlId id, const std::wstring& text) const;
    std::wstring wideText(ControlId id) const;
    bool fill(const FormTexts& form) const;
    // Real key input; brings the tool's window to the front first.
    bool key(WORD key) const;
    bool keyWith(WORD modifier, WORD key) const;
    bool keyWith(WORD modifier, WORD another, WORD key) const;
    bool type(const std::string& text) const;
    // A real mouse click at the middle of the control, and its two halves.
    bool click(ControlId id) const;
    bool pressMouseOn(ControlId id) const;
    void releaseMouse() const;
    // A button's click action, without the mouse.
    void push(ControlId button) const;
    // Moves the focus there with Tab, as a user reaching it by keyboard.
    bool tabTo(ControlId id) const;

    // Ends the process at once, as a crash does.
    void endByForce() const;

    // Waits for the process to end and gives its exit code.
    std::optional<DWORD> exitCode(std::chrono::milliseconds patience = kPatience) const;

  private:
    void stop();
    bool notStarted(const std::string& why);

    std::optional<RunFolder> ownFolder_;
    const RunFolder& folder_;
    test::LaunchedProcess process_;
    std::string whyNotStarted_;
    DWORD threadId_ = 0;
    HWND window_ = nullptr;
    mutable WPARAM lastMarker_ = 0;
    mutable bool mouseHeld_ = false;
};

}  // namespace cp::e2e
