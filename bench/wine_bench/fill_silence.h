// The window's longest silence during one fill from the clipboard, for the cases that time a
// fill (fill.cpp, web_fill.cpp).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// The medians of runs of fills of the share text with a page's "HTML Format" beside it (html),
// and of the same fill of the text alone, its floor: the two rows named name and name_floor.
void benchFillBesideAPage(const Started& tool, HWND owner, const std::string& html, int runs,
                          const std::string& name, std::vector<Row>& rows);

}  // namespace cp::bench
