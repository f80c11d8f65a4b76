// The other program of the clipboard and file tests: starts test-peer.exe (beside the
// running test program) and waits until it has done what it was asked.
//
//   PeerProcess hold("hold-clipboard 10000");   // the clipboard is now held elsewhere
//   ...                                         // released when hold goes out of scope
//
// Commands (see test_peer.cpp): hold-clipboard MS, hold-file PATH MS,
// put-bitmap WIDTH HEIGHT BPP RRGGBB, put-text TEXT, cut-in TEXT MS, save-clipboard PATH.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"
#include "tests/support/launcher.h"

namespace cp::test {

class PeerProcess {
  public:
    // Waits up to 20 seconds for the peer to be ready. The peer is a program of the system's
    // code page: its command comes as the ANSI calls give it.
    explicit PeerProcess(const SystemCodePageText& command);
    // Ends a hold and waits for the peer to exit; kills it after 20 seconds.
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    // True once the peer holds what it was asked to hold, or has placed its data.
    bool isReady() const { return ready_; }
    // Ends a hold before the peer's own time is up.
    void release() const;
    // Waits (bounded) for the peer to end: its exit code, or STILL_ACTIVE on a timeout.
    DWORD exitCode() const;
    // The exit codes that say what the peer did: done (for cut-in: it did get into the other
    // program's open clipboard), and a cut-in kept out by the other program's open.
    static constexpr DWORD kDone = 0;
    static constexpr DWORD kKeptOut = 3;

    // A hold of the clipboard as the peer reports it once it has ended (it waits for that):
    // the performance counter when the peer took the clipboard and when it let go.
    struct HoldSpan {
        LONGLONG from = 0;
        LONGLONG until = 0;
    };
    std::optional<HoldSpan> clipboardHold() const;

  private:
    win::File readyEvent_;
    win::File releaseEvent_;
    win::File spanMapping_;
    LaunchedProcess process_;
    bool ready_ = false;
};

// One format of the clipboard as another program reads it: its name ("#N" for a standard
// format) and its block's bytes, GlobalSize of them (none for a GDI handle).
struct SeenFormat {
    std::string name;
    std::string bytes;
};

// What the clipboard offers, in its order, as the peer reads it; nothing when it could not.
std::optional<std::vector<SeenFormat>> clipboardSeenByAnotherProgram();

}  // namespace cp::test
