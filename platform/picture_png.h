// The picture shown, as a PNG for the HTML Format: made with the Imaging Component's PNG
// encoder once the picture is taken, off the window's thread, so that the box shows a pasted
// picture and its file is written as fast as ever.
#pragma once

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "core/bytes.h"
#include "platform/imaging_component.h"

namespace cp {

// The picture's bytes as the picture box holds them: shared, never changed.
using SharedBytes = std::shared_ptr<const ByteBlock>;

// The staged BMP's pixels as a PNG: 24 bits, no chunk that changes how they show, encoded a
// band of about 1 MiB of rows at a time. Empty when the bytes are no BMP of the tool's layouts,
// or the encoder fails (no memory, no encoder), or stop is set before the last band.
ByteBlock pngOfBmp(ImagingComponent& imaging, const ByteBlock& bmp,
                   const std::atomic<bool>* stop = nullptr);

class PicturePng {
  public:
    PicturePng() = default;
    // Stops every PNG still being made, at its next band, and waits for that.
    ~PicturePng();
    PicturePng(const PicturePng&) = delete;
    PicturePng& operator=(const PicturePng&) = delete;

    // Starts making the PNG of bmp on a thread of its own. One still being made for an earlier
    // picture is stopped at its next band and dropped.
    void make(SharedBytes bmp);
    // The PNG of bmp, once made (it waits for it); empty when bmp is not the picture last given
    // to make, or its PNG could not be made. Valid until the next make.
    const ByteBlock& pngOf(const SharedBytes& bmp);

  private:
    // A PNG being made, or made: its thread is joined when the job goes.
    struct Job {
        Job() = default;
        ~Job();
        Job(const Job&) = delete;
        Job& operator=(const Job&) = delete;

        SharedBytes bmp;
        ByteBlock png;
        std::atomic<bool> stop{false};
        std::atomic<bool> done{false};
        std::thread thread;
    };

    void finishEndedJobs();

    std::unique_ptr<Job> current_;
    std::vector<std::unique_ptr<Job>> dropped_;
    const ByteBlock none_;
};

}  // namespace cp
