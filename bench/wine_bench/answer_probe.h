// How a window answers while it works: the longest it goes without answering a message sent to
// it every 20 ms.
#pragma once

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "bench/wine_bench/report.h"

namespace cp::bench {

// The longest a window went without answering a message sent to it every 20 ms, from a thread
// of its own, as a user who moves and clicks meets it.
class AnswerProbe {
  public:
    // patienceMs: the longest one message is waited for.
    AnswerProbe(HWND window, DWORD patienceMs)
        : window_(window), patienceMs_(patienceMs), thread_([this] { probe(); }) {}
    ~AnswerProbe() { stop(); }
    AnswerProbe(const AnswerProbe&) = delete;
    AnswerProbe& operator=(const AnswerProbe&) = delete;

    // So far.
    Nanos longest() const { return longest_; }
    Nanos stop() {
        done_ = true;
        if (thread_.joinable()) thread_.join();
        return longest_;
    }

  private:
    void probe() {
        while (!done_) {
            const auto sent = Clock::now();
            DWORD_PTR ignored = 0;
            SendMessageTimeoutA(window_, WM_NULL, 0, 0, SMTO_NORMAL, patienceMs_, &ignored);
            const auto answered = Clock::now();
            longest_ = std::max(longest_.load(),
                                std::chrono::duration<double, std::nano>(answered - sent).count());
            const auto next = sent + std::chrono::milliseconds(20);
            if (answered < next) {
                Sleep(static_cast<DWORD>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(next - answered)
                        .count()));
            }
        }
    }

    const HWND window_;
    const DWORD patienceMs_;
    std::atomic<bool> done_{false};
    std::atomic<Nanos> longest_{0};
    std::thread thread_;
};

}  // namespace cp::bench
