// Another program on the desktop, for the tests of the clipboard and the staging file.
//
//   test-peer NAME hold-clipboard MS            keeps the clipboard open
//   test-peer NAME hold-file PATH MS            keeps the file open, shared with no one
//   test-peer NAME put-bitmap W H BPP RRGGBB    places a CF_BITMAP of one colour; BPP 0 is
//                                               the display's depth, as a screenshot has it
//   test-peer NAME put-text TEXT                places TEXT as CF_TEXT
//   test-peer NAME cut-in TEXT MS               places TEXT as CF_TEXT for a window of its own;
//                                               when a program empties the clipboard, tries to
//                                               open and close it in the middle of that
//                                               program's store
//   test-peer NAME save-clipboard PATH          writes what the clipboard offers to PATH: for
//                                               each format in its order a line "NAME SIZE"
//                                               (NAME "#N" for a standard format), then SIZE
//                                               bytes of its block (none for a GDI handle)
//   test-peer NAME paste-into-edit PATH         pastes into a multi-line edit control of its
//                                               own, as a user's Ctrl+V does, and writes what
//                                               the control then holds to PATH, in UTF-16
//   test-peer NAME drag-file PATH X Y [MEDIUM DOCUMENTS]
//                                               drags the file's bytes as a browser drags a
//                                               picture (a file held in memory, with no size)
//                                               from a window of its own to the screen point
//                                               X, Y and drops it there; MEDIUM "stream" gives
//                                               them in a stream after DOCUMENTS attachments
//                                               of 50 MiB, as a mail program drags them; the
//                                               drag serves its streams until the release; done
//                                               when the drop was taken as a copy
//
// The event NAME.ready is set once the clipboard or the file is held, or the data placed.
// A hold ends when NAME.release is set or after MS milliseconds. A hold of the clipboard is
// reported in the shared memory NAME.span, when it exists: the performance counter when the
// clipboard was taken and when it was let go. Exit code: 0 done (for cut-in: it did open the
// clipboard in the middle of the other program's store), 1 the action failed, 2 a bad command
// line, 3 cut-in was kept out: the other program's open clipboard could not be opened.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scoped_handles.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/drag_onto.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;
constexpr int kKeptOut = 3;

struct Signals {
    win::File ready;
    win::File release;
    std::string name;
};

Signals openSignals(const std::string& name) {
    return {win::File(CreateEventA(nullptr, TRUE, FALSE, (name + ".ready").c_str())),
            win::File(CreateEventA(nullptr, TRUE, FALSE, (name + ".release").c_str())), name};
}

LONGLONG counterNow() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

// Into NAME.span, which the program that started this one made.
void reportSpan(const Signals& signals, LONGLONG from, LONGLONG until) {
    const win::File mapping(
        OpenFileMappingA(FILE_MAP_WRITE, FALSE, (signals.name + ".span").c_str()));
    if (!mapping) return;
    void* view = MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, 2 * sizeof(LONGLONG));
    if (!view) return;
    static_cast<LONGLONG*>(view)[0] = from;
    static_cast<LONGLONG*>(view)[1] = until;
    UnmapViewOfFile(view);
}

void holdUntilReleased(const Signals& signals, DWORD ms) {
    SetEvent(signals.ready.get());
    WaitForSingleObject(signals.release.get(), ms);
}

// Opened for a window of its own, as programs do: Wine lets a second opener in while the
// clipboard is held for no window.
int holdClipboard(const Signals& signals, DWORD ms) {
    const win::Window owner(CreateWindowExA(0, "STATIC", "test-peer", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, nullptr, nullptr));
    if (!owner) return kFailed;
    LONGLONG from = 0;
    LONGLONG until = 0;
    const bool held = test::withOpenClipboard(
        [&] {
            from = counterNow();
            holdUntilReleased(signals, ms);
            until = counterNow();
        },
        owner.get());
    if (held) reportSpan(signals, from, until);
    return held ? kDone : kFailed;
}

int holdFile(const Signals& signals, const char* path, DWORD ms) {
    const win::File file(CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return kFailed;
    holdUntilReleased(signals, ms);
    return kDone;
}

int putBitmap(const Signals& signals, int width, int height, int bitsPerPixel, std::uint32_t rgb) {
    const test::Pixels pixels = test::filledPixels(width, height, rgb);
    win::GdiObject bitmap = bitsPerPixel == 0
                                ? test::makeScreenBitmap(width, height, pixels)
                                : test::makeDeviceBitmap(width, height, bitsPerPixel, pixels);
    if (!bitmap || !test::putBitmapOnClipboard(std::move(bitmap))) return kFailed;
    SetEvent(signals.ready.get());
    return kDone;
}

int putText(const Signals& signals, const char* text) {
    if (!test::putTextOnClipboard(text)) return kFailed;
    SetEvent(signals.ready.get());
    return kDone;
}

// Emptying the clipboard tells its owner first, with WM_DESTROYCLIPBOARD, while the program
// that empties it holds it open to store its own data: that is the moment to cut in. Under
// Wine a program gets in when the holder opened the clipboard for no window; the holder's open
// then ends, and what it stores afterwards fails. The outcome goes to the int that the window's
// user data points at.
LRESULT CALLBACK cutInWhenEmptied(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROYCLIPBOARD) {
        int& outcome = *reinterpret_cast<int*>(GetWindowLongPtrA(window, GWLP_USERDATA));
        outcome = OpenClipboard(nullptr) ? kDone : kKeptOut;
        if (outcome == kDone) CloseClipboard();
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int cutIn(const Signals& signals, const char* text, DWORD ms) {
    const win::Window owner(CreateWindowExA(0, "STATIC", "test-peer", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                            nullptr, nullptr, nullptr));
    if (!owner) return kFailed;
    int outcome = kFailed;
    SetWindowLongPtrA(owner.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&outcome));
    SetWindowLongPtrA(owner.get(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(cutInWhenEmptied));
    if (!test::putTextOnClipboard(text, owner.get())) return kFailed;
    SetEvent(signals.ready.get());
    const DWORD deadline = GetTickCount() + ms;
    MSG message{};
    for (;;) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(deadline - now) <= 0) return kFailed;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - now, QS_ALLINPUT) !=
            WAIT_OBJECT_0)
            return kFailed;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) return outcome;
            DispatchMessageA(&message);
        }
    }
}

bool writeFile(const char* path, const void* bytes, DWORD size) {
    const win::File file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                     FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.get(), bytes, size, &written, nullptr) && written == size;
}

// The formats whose data is a block of global memory; the others are GDI handles.
bool isGlobalBlock(UINT format) {
    switch (format) {
        case CF_BITMAP:
        case CF_METAFILEPICT:
        case CF_PALETTE:
        case CF_ENHMETAFILE:
        case CF_DSPBITMAP:
        case CF_DSPMETAFILEPICT:
        case CF_DSPENHMETAFILE:
            return false;
        default:
            return true;
    }
}

std::string blockBytes(HANDLE block) {
    if (!block) return {};
    const win::GlobalLockGuard lock(block);
    if (!lock.data()) return {};
    return std::string(static_cast<const char*>(lock.data()), GlobalSize(block));
}

int saveClipboard(const Signals& signals, const char* path) {
    std::string seen;
    const bool read = test::withOpenClipboard([&] {
        for (UINT format = EnumClipboardFormats(0); format != 0;
             format = EnumClipboardFormats(format)) {
            char name[256] = {};
            const int length = GetClipboardFormatNameA(format, name, sizeof name);
            const std::string bytes =
                isGlobalBlock(format) ? blockBytes(GetClipboardData(format)) : std::string();
            seen += (length > 0 ? std::string(name, length) : "#" + std::to_string(format)) + " " +
                    std::to_string(bytes.size()) + "\n" + bytes;
        }
    });
    if (!read || !writeFile(path, seen.data(), static_cast<DWORD>(seen.size()))) return kFailed;
    SetEvent(signals.ready.get());
    return kDone;
}

int pasteIntoEdit(const Signals& signals, const char* path) {
    const win::Window edit(CreateWindowExW(0, L"EDIT", L"", WS_POPUP | ES_MULTILINE, 0, 0, 400, 300,
                                           nullptr, nullptr, nullptr, nullptr));
    if (!edit) return kFailed;
    SendMessageW(edit.get(), EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit.get(), WM_PASTE, 0, 0);
    const int length = GetWindowTextLengthW(edit.get());
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(edit.get(), &text[0], length + 1)));
    if (!writeFile(path, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)))) {
        return kFailed;
    }
    SetEvent(signals.ready.get());
    return kDone;
}

// A picture dragged as a browser drags one (a file held in memory, with no size) or as a mail
// program drags its attachments: `documents` attachments of 50 MiB each before it, and the
// picture's bytes in a stream. The drag goes on serving the streams until NAME.release.
int dragFile(const Signals& signals, const char* path, int x, int y, const std::string& medium,
             int documents) {
    std::string bytes;
    {
        const win::File file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file) return kFailed;
        bytes.resize(GetFileSize(file.get(), nullptr));
        DWORD read = 0;
        if (!ReadFile(file.get(), &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) ||
            read != bytes.size()) {
            return kFailed;
        }
    }
    if (medium != "global" && medium != "stream") return kUsage;
    std::vector<test::DragOffer> offers = test::mailAttachments(
        documents, std::uint64_t{50} << 20, std::move(bytes),
        medium == "stream" ? test::DragOffer::Medium::stream : test::DragOffer::Medium::global,
        std::make_shared<std::atomic<std::uint64_t>>(0));
    const std::optional<test::Dropped> drop = test::dragOnto(
        std::move(offers), POINT{x, y},
        [&](DWORD answered) {
            if (answered == DROPEFFECT_COPY) SetEvent(signals.ready.get());
        },
        [&] { return WaitForSingleObject(signals.release.get(), 0) == WAIT_OBJECT_0; });
    return drop && drop->effect == DROPEFFECT_COPY ? kDone : kFailed;
}

DWORD milliseconds(const char* text) {
    return static_cast<DWORD>(std::strtoul(text, nullptr, 10));
}

int usage() {
    std::fputs(
        "usage: test-peer NAME hold-clipboard MS | hold-file PATH MS |"
        " put-bitmap W H BPP RRGGBB | put-text TEXT | cut-in TEXT MS | save-clipboard PATH |"
        " paste-into-edit PATH | drag-file PATH X Y [global|stream DOCUMENTS]\n",
        stderr);
    return kUsage;
}

int run(int argc, char** argv) {
    if (argc < 3) return usage();
    const Signals signals = openSignals(argv[1]);
    if (!signals.ready || !signals.release) return kFailed;
    const std::string command = argv[2];
    if (command == "hold-clipboard" && argc == 4)
        return holdClipboard(signals, milliseconds(argv[3]));
    if (command == "hold-file" && argc == 5)
        return holdFile(signals, argv[3], milliseconds(argv[4]));
    if (command == "put-bitmap" && argc == 7)
        return putBitmap(signals, std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]),
                         static_cast<std::uint32_t>(std::strtoul(argv[6], nullptr, 16)));
    if (command == "put-text" && argc == 4) return putText(signals, argv[3]);
    if (command == "cut-in" && argc == 5) return cutIn(signals, argv[3], milliseconds(argv[4]));
    if (command == "save-clipboard" && argc == 4) return saveClipboard(signals, argv[3]);
    if (command == "paste-into-edit" && argc == 4) return pasteIntoEdit(signals, argv[3]);
    if (command == "drag-file" && argc == 6)
        return dragFile(signals, argv[3], std::atoi(argv[4]), std::atoi(argv[5]), "global", 0);
    if (command == "drag-file" && argc == 8)
        return dragFile(signals, argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6],
                        std::atoi(argv[7]));
    return usage();
}

}  // namespace

int main(int argc, char** argv) {
    return run(argc, argv);
}
