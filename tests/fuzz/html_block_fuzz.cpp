// The HTML Format block of any picture path, any text and a PNG of any bytes: its offsets point
// where they say, the base64 gives the PNG's bytes back, and the text holds no markup of its
// own. An input is the path, a zero byte, the text, a zero byte, then the PNG's bytes (zeros
// among them).
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/text/bytes.h"
#include "tests/fuzz/html_block_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    const auto afterZero = [end](const std::uint8_t* zero) { return zero == end ? end : zero + 1; };
    const std::uint8_t* pathEnd = std::find(data, end, 0);
    const std::uint8_t* bodyEnd = std::find(afterZero(pathEnd), end, 0);
    const cp::Utf8Text path{std::string(data, pathEnd)};
    const cp::Utf8Text body{std::string(afterZero(pathEnd), bodyEnd)};
    const cp::ByteBlock png(afterZero(bodyEnd), end);
    cp::fuzz::checkHtmlBlock(path, body, png);
    return 0;
}
