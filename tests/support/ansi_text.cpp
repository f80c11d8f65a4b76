/*
 * Converts between wide text and the system's ANSI code page through the tool's lenient
 * conversions, giving empty text where they give none.
 */
#include "tests/support/ansi_text.h"

#include <windows.h>

#include "platform/text_conversion.h"

namespace cp::test {

std::string ansiFromWide(const std::wstring& wide) {
    return narrowFromWide(wide, CP_ACP, Fidelity::lenient).value_or(std::string());
}

std::wstring wideFromAnsi(const std::string& ansi) {
    return wideFromNarrow(ansi, CP_ACP, Fidelity::lenient).value_or(std::wstring());
}

}  // namespace cp::test
