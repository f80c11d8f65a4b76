// A stream a drop brings (a file that lives only in the program it is dragged from, as a mail
// program gives an attachment), handed from the drop's thread to the worker, which reads it
// there. A stream from another process arrives as a proxy that only the drop's apartment may
// call, so it is marshalled for the worker's apartment; the worker's calls then go to the
// program that holds the file, not through the window's thread.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include "platform/scoped_handles.h"

namespace cp {

class StreamForTheWorker {
  public:
    StreamForTheWorker() = default;
    // A stream never taken is let go with its marshalling, on whatever thread runs COM.
    ~StreamForTheWorker();
    StreamForTheWorker(StreamForTheWorker&&) noexcept = default;
    StreamForTheWorker& operator=(StreamForTheWorker&&) noexcept;
    StreamForTheWorker(const StreamForTheWorker&) = delete;
    StreamForTheWorker& operator=(const StreamForTheWorker&) = delete;

    // On the drop's thread: keeps the stream for another thread; false where COM cannot marshal
    // it from here.
    bool hold(IStream& stream);
    // On the worker, COM started there: the stream, once; none where it cannot be had.
    win::ComPtr<IStream> take();

  private:
    void letGo();

    // The stream's marshalling, in a stream of its own.
    win::ComPtr<IStream> carrier_;
};

}  // namespace cp
