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

std::string wideBytes(const std::string& utf8) {
    const std::wstring wide = wideFromUtf8(Utf8Text(utf8));
    return std::string(reinterpret_cast<const char*>(wide.c_str()),
                       (wide.size() + 1) * sizeof(wchar_t));
}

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
    const UINT html = test::registeredFormat(L"HTML Format");
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    std::vector<double> times, textAlone;
    for (int run = 0; run < runs; ++run) {
        if (!test::putOnClipboard({{CF_UNICODETEXT, wideBytes(kShareTextWithADoubt)}}, owner)) {
            fail("cannot place the text");
        }
        textAlone.push_back(silenceOfAFill(tool));
        if (!test::putOnClipboard({{CF_UNICODETEXT, wideBytes(kShareTextWithADoubt)}, {html, card}},
                                  owner)) {
            fail("cannot place the card");
        }
        times.push_back(silenceOfAFill(tool));
    }
    rows.push_back({"web_fill_silence", median(times), "ns", "shown only"});
    rows.push_back({"web_fill_silence_floor", median(textAlone), "ns", ""});
}

}  // namespace cp::bench
