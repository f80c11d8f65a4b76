// Ctrl+Shift+V with a product card copied whose picture is on a slow server on the loopback
// address (tests/support/web_server.py, which scripts/bench starts beside the bench): its bytes
// come in twenty parts over two seconds. The fill's notice (the share text has two prices after
// coupon) waits for the picture, so what is timed is the window's longest silence to a message
// sent every 20 ms from the fill's start until the picture is in; its goal is no silence over
// 100 ms: the download never holds the window. Its floor: the same fill of the text alone.
#include <string>
#include <vector>

#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/fill_silence.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/loopback_web.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

// A product photo of 800 x 800 pixels, shaded as a photo is.
std::string productPhoto() {
    test::Picture photo{800, 800, {}};
    for (UINT y = 0; y < photo.height; ++y) {
        for (UINT x = 0; x < photo.width; ++x) {
            photo.argb.push_back(0xFF000000u | (x * 255 / 800) << 16 | (y * 255 / 800) << 8 |
                                 ((x + y) % 256));
        }
    }
    return test::jpegFile(photo);
}

}  // namespace

void benchWebFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    const test::LoopbackWeb web;
    if (!web.running()) fail("no web servers: scripts/bench starts wine_bench beside them");
    if (!web.serve(L"card.jpg", productPhoto())) fail("cannot serve the card's picture");
    const std::string card =
        test::browserHtmlBlock("<img src=\"" + web.http("/slow/card.jpg") +
                               "\" width=\"800\" height=\"800\">" + u8"<div>集木优品…面巾纸</div>");
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    benchFillBesideAPage(tool, owner, card, runs, "web_fill_silence", rows);
}

}  // namespace cp::bench
