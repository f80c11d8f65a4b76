/*
 * Implements the fault tests' shared helpers: pressing a button with a sent click, reading and
 * filling the seven input boxes through the ANSI calls or as UTF-8 through wide text, building the
 * expected text body, and taking the rich clipboard document apart. readRichDocument walks the
 * document with one cursor that readImageElement and readTextElement move forward, and it stops at
 * the first place where neither element matches.
 */
#include "tests/faults/fault_support.h"

#include "core/text/text_primitives.h"
#include "tests/app/desktop.h"
#include "tests/support/code_page_text.h"

namespace cp::e2e {
namespace {

// One image element at `at`; moves `at` behind it.
bool readImageElement(const std::string& document, size_t& at, ReadDocument& read) {
    const std::string open = "<EditElement type=\"1\" filepath=\"";
    const std::string rest = "\" shortcut=\"\"></EditElement>";
    if (!startsWith(document, open, at)) return false;
    const size_t pathStart = at + open.size();
    // The path ends at the first quote after the opening, so the rest must follow that quote
    // directly or the element is rejected.
    const size_t pathEnd = document.find('"', pathStart);
    if (pathEnd == std::string::npos || !startsWith(document, rest, pathEnd)) return false;
    // Each image element overwrites the path, so the last one wins.
    read.imagePath = document.substr(pathStart, pathEnd - pathStart);
    ++read.imageElements;
    at = pathEnd + rest.size();
    return true;
}

// One text element at `at`, its CDATA sections joined into the body; moves `at` behind it.
bool readTextElement(const std::string& document, size_t& at, ReadDocument& read) {
    const std::string open = "<EditElement type=\"0\">";
    const std::string cdataOpen = "<![CDATA[";
    const std::string cdataClose = "]]>";
    const std::string close = "</EditElement>";
    if (!startsWith(document, open, at)) return false;
    at += open.size();
    // A text element needs at least one CDATA section; sections are read until the close tag
    // follows. For example, "<![CDATA[a]]><![CDATA[b]]></EditElement>" adds "ab", and body
    // collects across all text elements.
    do {
        if (!startsWith(document, cdataOpen, at)) return false;
        const size_t contentStart = at + cdataOpen.size();
        const size_t contentEnd = document.find(cdataClose, contentStart);
        if (contentEnd == std::string::npos) return false;
        read.body += document.substr(contentStart, contentEnd - contentStart);
        at = contentEnd + cdataClose.size();
    } while (!startsWith(document, close, at));
    at += close.size();
    ++read.textElements;
    return true;
}

}  // namespace

bool pressAndWait(const ToolSession& tool, ControlId button) {
    return pressAndWait(tool.control(button));
}

bool pressAndWait(HWND button) {
    // A null handle gives false without sending anything; otherwise the click must be sent and
    // come back with a value.
    return button && sendAndWait(button, BM_CLICK, 0, 0).has_value();
}

FormTexts readForm(const ToolSession& tool) {
    return {tool.text(ControlId::编辑框1), tool.text(ControlId::编辑框2),
            tool.text(ControlId::编辑框3), tool.text(ControlId::编辑框4),
            tool.text(ControlId::编辑框5), tool.text(ControlId::编辑框6),
            tool.text(ControlId::编辑框7)};
}

void fillInUtf8(const ToolSession& tool, const FormTexts& form) {
    const std::string* texts[] = {&form.title,      &form.originalPrice, &form.couponPrice,
                                  &form.couponLink, &form.orderLink,     &form.comboLink,
                                  &form.copyText};
    // texts follows the same order as kInputBoxes, box 1 to box 7, so the two lists must stay in
    // step.
    for (size_t i = 0; i < kInputBoxes.size(); ++i) {
        tool.setWideText(kInputBoxes[i], test::wideByWindows(CP_UTF8, *texts[i]));
    }
}

FormTexts readFormInUtf8(const ToolSession& tool) {
    const auto utf8 = [&](ControlId box) {
        // Reading the wide text and converting it keeps characters that the system code page
        // cannot hold.
        return test::narrowByWindows(CP_UTF8, tool.wideText(box));
    };
    return {utf8(ControlId::编辑框1), utf8(ControlId::编辑框2), utf8(ControlId::编辑框3),
            utf8(ControlId::编辑框4), utf8(ControlId::编辑框5), utf8(ControlId::编辑框6),
            utf8(ControlId::编辑框7)};
}

std::string bodyWithoutSeparateLinks(const FormTexts& form, BodyEncoding encoding) {
    const bool utf8 = encoding == BodyEncoding::utf8;
    std::string body;
    // Every present part starts with CR LF, so a title-only form gives "\r\n珊瑚绒毛毯".
    if (!form.title.empty()) body += "\r\n" + form.title;
    if (!form.originalPrice.empty()) {
        // In the UTF-8 case the fixed words come from u8 literals; in the GBK case they are plain
        // literals.
        body += (utf8 ? u8"\r\n原价" : "\r\n原价") + form.originalPrice + (utf8 ? u8"元" : "元");
    }
    if (!form.couponPrice.empty()) {
        body += (utf8 ? u8"   券后" : "   券后") + form.couponPrice + (utf8 ? u8"元" : "元");
    }
    // The combined link goes into the body only when neither separate link is filled in.
    if (form.couponLink.empty() && form.orderLink.empty() && !form.comboLink.empty()) {
        body += (utf8 ? u8"\r\n优惠券下单链接：" : "\r\n优惠券下单链接：") + form.comboLink;
    }
    if (!form.copyText.empty()) {
        body += "\r\n------------------------------------\r\n" + form.copyText;
    }
    return body;
}

ReadDocument readRichDocument(const std::string& document) {
    const std::string header = "<QQRichEditFormat><Info version=\"1001\"></Info>";
    const std::string closing = "</QQRichEditFormat>";
    ReadDocument read;
    // A document that is too short or lacks the header or closing tag gives the default read, not
    // well formed.
    if (document.size() < header.size() + closing.size() || !startsWith(document, header) ||
        !startsWith(document, closing, document.size() - closing.size())) {
        return read;
    }
    const size_t end = document.size() - closing.size();
    size_t at = header.size();
    while (at < end) {
        // Parsing stops at the first unreadable element, keeping the counts and text read so far.
        if (!readImageElement(document, at, read) && !readTextElement(document, at, read)) {
            return read;
        }
    }
    // The document is well formed only when the last element ends exactly where the closing tag
    // begins.
    read.wellFormed = at == end;
    return read;
}

bool pictureBoxIsBlank(const ToolSession& tool) {
    // Blankness is judged from a screen capture of the box's rectangle, compared against the face
    // colour.
    return showsOnly(captureScreen(tool.screenRect(ControlId::图片框1)), faceColour());
}

}  // namespace cp::e2e
