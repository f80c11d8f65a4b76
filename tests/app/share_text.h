// The affiliate platform's share text, as promoters copy it, for the tests that fill the form
// from it.
#pragma once

#include <string>

namespace cp::e2e {

inline const std::string kShareText =
    u8"集木优品…面巾纸 【包邮】\r\n"
    u8"【在售价】54.90元\r\n"
    u8"【券后价】39.90元\r\n"
    u8"【下单链接】https://m.tb.cn/h.VjIsNQI\r\n"
    u8"-----------------\r\n"
    u8"注意，请完整复制这条信息，$DYHU1oAqId8$，到【手机淘宝】即可查看";

}  // namespace cp::e2e
