// Ctrl+Shift+V with a card copied out of a page that holds many large pictures inside it: ten
// data: pictures of 3 MiB each around the item's picture, about 45 MiB of HTML. The fill's notice
// (the share text has two prices after coupon) waits for the picture, so what is timed is the
// window's longest silence to a message sent every 20 ms from the fill's start until the picture
// is in: the clipboard is open only while the block is copied out, and each picture is read on
// the worker as far as its header, only the item's decoded (shown only). Its floor: the same fill
// of the text alone.
#include <string>
#include <vector>

#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/fill_silence.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

constexpr std::size_t kPadding = std::size_t{3} << 20;
constexpr int kOthers = 10;

// A PNG whose header says side x side, then a private chunk of kPadding bytes: only its
// header makes a picture of it.
std::string paddedPng(std::uint32_t side) {
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    for (const std::uint32_t value : {side, side}) {
        for (const int shift : {24, 16, 8, 0}) png += static_cast<char>(value >> shift);
    }
    png += std::string("\x08\x02\0\0\0\0\0\0\0", 9);
    for (const int shift : {24, 16, 8, 0}) png += static_cast<char>(kPadding >> shift);
    return png + "paDd" + std::string(kPadding, 'Z') + std::string(4, '\0');
}

std::string dataImg(const std::string& png) {
    std::string out = "<img src=\"data:image/png;base64,";
    appendBase64(out, reinterpret_cast<const unsigned char*>(png.data()), png.size());
    return out + "\">";
}

}  // namespace

void benchPageFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    std::string fragment;
    for (int i = 0; i < kOthers / 2; ++i) fragment += dataImg(paddedPng(40));
    fragment += dataImg(test::pngFile(test::shaded(400)));  // the item's picture
    for (int i = kOthers / 2; i < kOthers; ++i) fragment += dataImg(paddedPng(800));
    const std::string page = test::browserHtmlBlock(fragment + u8"<div>集木优品…面巾纸</div>");
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    benchFillBesideAPage(tool, owner, page, runs, "page_fill_silence", rows);
}

}  // namespace cp::bench
