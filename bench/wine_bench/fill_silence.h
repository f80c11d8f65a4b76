// The window's longest silence during one fill from the clipboard, for the cases that time a
// fill (fill.cpp, web_fill.cpp).
#pragma once

#include <string>

#include "bench/wine_bench/other_windows.h"
#include "bench/wine_bench/report.h"

namespace cp::bench {

// A share text with two prices after coupon, so that its fill too ends in a notice.
inline const std::string kShareTextWithADoubt =
    u8"集木优品…面巾纸 【包邮】\r\n【在售价】54.90元\r\n【券后价】39.90元\r\n【券后价】36.90元\r\n"
    u8"【下单链接】https://m.tb.cn/h.VjIsNQI\r\n";

// One fill of what the clipboard holds, from the window menu's command until the fill's notice
// is up, which is then closed: the longest the window went without answering meanwhile.
Nanos silenceOfAFill(const Started& tool);

}  // namespace cp::bench
