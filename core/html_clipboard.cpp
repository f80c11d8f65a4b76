/*
 * Builds a Windows HTML clipboard block (CF_HTML): a header of four byte offsets, followed by an
 * HTML document. The document's fragment holds an optional picture as a file URL and the message
 * body, with its line breaks and runs of spaces kept. The offsets are first written as ten zeros
 * and filled in once the document is complete, because their width must not change the positions
 * they count.
 */
#include "core/html_clipboard.h"

#include <cstddef>
#include <cstring>

namespace cp {
namespace {

constexpr char kVersionLine[] = "Version:0.9\r\n";
constexpr const char* kOffsetNames[] = {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
constexpr std::size_t kOffsetDigits = 10;
constexpr char kLineEnd[] = "\r\n";
constexpr char kHtmlOpen[] = "<html><body><!--StartFragment-->";
constexpr char kHtmlClose[] = "<!--EndFragment--></body></html>";
constexpr char kImageOpen[] = "<img src=\"file:///";
constexpr char kImageClose[] = "\">";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes value over the ten zeros at `at`.
void putOffset(std::string& block, std::size_t at, std::size_t value) {
    // Writes digits from the right, so 1234 becomes 0000001234.
    for (std::size_t digit = kOffsetDigits; digit > 0; --digit) {
        block[at + digit - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

bool breaksFileUrl(unsigned char byte) {
    // Control bytes, DEL and characters with meaning in a URL are percent-escaped. Bytes of 0x80
    // and above pass through unchanged.
    return byte < 0x20 || byte == 0x7F || (byte != 0 && std::strchr(" %#?\"<>&", byte));
}

void appendFileUrlPath(std::string& out, const std::string& path) {
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += '/';
        } else if (breaksFileUrl(byte)) {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0x0F];
        } else {
            out += c;
        }
    }
}

void appendBodyHtml(std::string& out, const std::string& body) {
    bool spaceIsKept = true;  // at the start of a line or after a space
    for (std::size_t at = 0; at < body.size(); ++at) {
        const char c = body[at];
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\r':
                // A CRLF pair yields one <br>, not two.
                if (at + 1 < body.size() && body[at + 1] == '\n') ++at;
                out += "<br>";
                break;
            case '\n':
                out += "<br>";
                break;
            case ' ':
                out += spaceIsKept ? "&nbsp;" : " ";
                break;
            default:
                out += c;
                break;
        }
        // A space right after another space or a line start becomes &nbsp; so that HTML does not
        // collapse it: "a  b" gives "a &nbsp;b".
        spaceIsKept = c == ' ' || c == '\r' || c == '\n';
    }
}

}  // namespace

std::string htmlClipboardBlock(const std::string& picturePath, const std::string& body) {
    std::string block;
    // Leaves room for percent-escaping every path byte and for entities growing the body by a
    // quarter. A larger result only reallocates.
    block.reserve(sizeof kVersionLine + 4 * (16 + kOffsetDigits) + sizeof kHtmlOpen +
                  sizeof kImageOpen + 3 * picturePath.size() + body.size() + body.size() / 4 +
                  sizeof kHtmlClose);
    block += kVersionLine;
    std::size_t offsetAt[4];
    for (std::size_t i = 0; i < 4; ++i) {
        block += kOffsetNames[i];
        offsetAt[i] = block.size();
        block.append(kOffsetDigits, '0').append(kLineEnd);
    }
    const std::size_t startHtml = block.size();
    block += kHtmlOpen;
    const std::size_t startFragment = block.size();
    if (!picturePath.empty()) {
        block += kImageOpen;
        appendFileUrlPath(block, picturePath);
        block += kImageClose;
    }
    appendBodyHtml(block, body);
    const std::size_t endFragment = block.size();
    block += kHtmlClose;
    putOffset(block, offsetAt[0], startHtml);
    // EndHTML is the total size, taken after the closing tags are added.
    putOffset(block, offsetAt[1], block.size());
    putOffset(block, offsetAt[2], startFragment);
    putOffset(block, offsetAt[3], endFragment);
    return block;
}

}  // namespace cp
