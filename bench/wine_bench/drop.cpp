// A mail's attachments dragged onto the picture box from another program (this one, dragging
// as a mail program drags): ten documents of 50 MiB each in streams before the photo. Two
// figures: how long the drop holds both programs, from the button going up until the drop
// returns (the tool's thread answers no input meanwhile, though it answers sent messages while
// it waits on the other program); and the window's longest silence to a message sent every 20 ms,
// from the drag's start until the photo is staged. The drop keeps the streams and returns, and
// the worker reads each document only as far as its first bytes. Their floors: the same drag of
// the photo alone.
#include <string>
#include <vector>

#include "bench/wine_bench/answer_probe.h"
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/other_windows.h"
#include "tests/support/data_object.h"
#include "tests/support/drag_onto.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

constexpr int kDocuments = 10;
constexpr std::uint64_t kDocumentSize = std::uint64_t{50} << 20;
constexpr UINT kSide = 400;

POINT middleOf(HWND control) {
    RECT area{};
    GetWindowRect(control, &area);
    return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

struct DropFigures {
    Nanos hold;
    Nanos silence;
};

DropFigures figuresOfADrop(const Started& tool, const BenchFolder& folder, int documents,
                           const std::string& png) {
    const std::string staged = folder.file("待发图片.bmp");
    DeleteFileA(staged.c_str());
    const std::size_t stagedBytes = 54 + std::size_t{kSide} * kSide * 3;
    const POINT at = middleOf(controlOf(tool.window(), ControlId::分组框1, ControlId::图片框1));
    AnswerProbe probe(tool.window(), kPatienceMs);
    bool taken = false;
    const std::optional<test::Dropped> drop = test::dragOnto(
        test::mailAttachments(documents, kDocumentSize, png, test::DragOffer::Medium::stream,
                              std::make_shared<std::atomic<std::uint64_t>>(0)),
        at, [](DWORD) {}, [&] { return taken = isWrittenWhole(staged, stagedBytes); });
    const Nanos silence = probe.stop();
    if (!drop || drop->effect != DROPEFFECT_COPY) fail("the drop was not taken as a copy");
    if (!taken) fail("a drop did not stage the photo");
    return {std::chrono::duration<double, std::nano>(drop->took).count(), silence};
}

}  // namespace

void benchDrop(const BenchFolder& folder, int runs, std::vector<Row>& rows) {
    // Staged as a 24-bit BMP of 54 + kSide * kSide * 3 bytes.
    const std::string png = test::pngFile(test::shaded(kSide));
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    std::vector<double> holds, silences, holdsAlone, silencesAlone;
    for (int run = 0; run < runs; ++run) {
        const DropFigures alone = figuresOfADrop(tool, folder, 0, png);
        holdsAlone.push_back(alone.hold);
        silencesAlone.push_back(alone.silence);
        const DropFigures mail = figuresOfADrop(tool, folder, kDocuments, png);
        holds.push_back(mail.hold);
        silences.push_back(mail.silence);
    }
    // Ten streams more are taken before the drop returns: a few times the floor at most.
    rows.push_back({"drop_hold", median(holds), "ns", "goal ratio<=10"});
    rows.push_back({"drop_hold_floor", median(holdsAlone), "ns", ""});
    rows.push_back({"drop_silence", median(silences), "ns", "shown only"});
    rows.push_back({"drop_silence_floor", median(silencesAlone), "ns", ""});
}

}  // namespace cp::bench
