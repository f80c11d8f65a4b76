// What a careful Windows program settles before anything else of it runs.
#pragma once

namespace cp {

// DLLs are loaded from the system folder only: the tool's own folder is one anybody may write
// to (it writes its staging file there), and a DLL placed beside it must never be loaded in
// place of Windows' own. Where Windows 7 lacks the call for that, the current folder at least
// is left out of the search. The process ends, rather than runs on, when its heap is found
// corrupted.
void hardenProcess();

}  // namespace cp
