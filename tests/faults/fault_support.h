// What the fault tests share: pressing the tool's buttons and waiting for the action's end,
// the form read back from the window, and the rich document read the way QQ reads it.
#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "app/control_table.h"
#include "tests/app/tool_session.h"
#include "tests/app/user_input.h"

namespace cp::e2e {

// A button of the tool pressed as a click does; true once its action has ended. Only for
// actions that raise no message box, which would hold the press until it is closed.
bool pressAndWait(const ToolSession& tool, ControlId button);
bool pressAndWait(HWND button);

// The seven input boxes, 编辑框1 to 编辑框7.
using cp::kInputBoxes;

// What the seven boxes hold now, as the ANSI calls give it.
FormTexts readForm(const ToolSession& tool);

// The seven boxes' texts in UTF-8: set as every character, read back the same way.
void fillInUtf8(const ToolSession& tool, const FormTexts& form);
FormTexts readFormInUtf8(const ToolSession& tool);

// The text element's body that a form gives when it uses no separate coupon and order links
// (those are rewritten): CR LF and the title, the prices, the combined link when it is the
// only link, the separator and the copy text. The form's texts and the body in GBK, or in UTF-8.
enum class BodyEncoding { gbk, utf8 };
std::string bodyWithoutSeparateLinks(const FormTexts& form,
                                     BodyEncoding encoding = BodyEncoding::gbk);

// The rich document as an XML reader takes it apart.
struct ReadDocument {
    bool wellFormed = false;  // header, elements, closing tag and nothing else
    int imageElements = 0;
    std::string imagePath;  // of the last image element
    int textElements = 0;
    std::string body;  // the text element's CDATA sections, joined
};
ReadDocument readRichDocument(const std::string& document);

// The picture box shows only its background.
bool pictureBoxIsBlank(const ToolSession& tool);

}  // namespace cp::e2e
