// The HTML Format block read as a clipboard reader reads it: the offsets of its description
// point at the parts, the picture's PNG comes back whole from its base64 (or, without one, the
// file's URL changes nothing around it), and the text holds no markup of its own. The compose
// target checks the blocks of whole forms, the HTML block target those of any bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/text/bytes.h"
#include "core/message/html_clipboard.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/html_format.h"

namespace cp::fuzz {

inline std::size_t lineBreaks(const std::string& text) {
    std::size_t breaks = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '\n' ||
            (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n'))) {
            ++breaks;
        }
    }
    return breaks;
}

// RFC 4648's base64 read back strictly: whole groups of four, its alphabet, "=" only to fill
// the last group, and the bits that filling leaves over zero. Nothing for anything else.
inline std::optional<ByteBlock> decodeBase64(const std::string& text) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    if (text.size() % 4 != 0) return std::nullopt;
    ByteBlock bytes;
    for (std::size_t group = 0; group < text.size(); group += 4) {
        const bool last = group + 4 == text.size();
        std::size_t fill = 0;
        unsigned long bits = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            const char c = text[group + i];
            const std::size_t digit = alphabet.find(c);
            if (c == '=' && last && i >= 2) {
                ++fill;
            } else if (digit == std::string::npos || fill != 0) {
                return std::nullopt;
            }
            bits = bits << 6 | (c == '=' ? 0 : digit);
        }
        if (bits & ((1ul << 8 * fill) - 1)) return std::nullopt;
        for (std::size_t i = 0; i < 3 - fill; ++i) {
            bytes.push_back(static_cast<unsigned char>(bits >> (16 - 8 * i)));
        }
    }
    return bytes;
}

// What the picture's element must be: the PNG itself where there is one, else the file's URL.
inline void checkPicture(std::string& fragment, const ByteBlock& png) {
    const std::string dataOpen = "<img src=\"data:image/png;base64,";
    const std::string fileOpen = "<img src=\"file:///";
    const std::string& open = png.empty() ? fileOpen : dataOpen;
    require(fragment.compare(0, open.size(), open) == 0, "the picture is not first");
    const std::size_t srcEnd = fragment.find("\">");
    require(srcEnd != std::string::npos, "the picture's element is not closed");
    const std::string src = fragment.substr(open.size(), srcEnd - open.size());
    if (png.empty()) {
        require(src.find_first_of(" \"<>&#?\\") == std::string::npos,
                "the picture's URL holds a character that changes it");
    } else {
        require(decodeBase64(src) == png, "the base64 does not give the PNG's bytes back");
    }
    fragment.erase(0, srcEnd + 2);
}

inline void checkHtmlBlock(const Utf8Text& picturePath, const Utf8Text& body,
                           const ByteBlock& png) {
    const std::string block = htmlClipboardBlock(picturePath, body, png);
    const test::HtmlDescription d = test::readHtmlDescription(block);
    require(d.readable, "the description is not the version and four offsets, then the HTML");
    require(d.endHtml == block.size(), "EndHTML is not the block's length");
    require(block.compare(d.startHtml, 32, "<html><body><!--StartFragment-->") == 0 &&
                d.startFragment == d.startHtml + 32,
            "StartHTML or StartFragment points elsewhere");
    require(
        d.endFragment >= d.startFragment && block.compare(d.endFragment, std::string::npos,
                                                          "<!--EndFragment--></body></html>") == 0,
        "EndFragment points elsewhere");

    std::string fragment = block.substr(d.startFragment, d.endFragment - d.startFragment);
    if (!picturePath.empty()) checkPicture(fragment, png);
    std::string text;  // the fragment without its line breaks
    std::size_t breaks = 0;
    for (std::size_t at = 0; at < fragment.size();) {
        if (fragment.compare(at, 4, "<br>") == 0) {
            ++breaks;
            at += 4;
        } else {
            text += fragment[at++];
        }
    }
    require(breaks == lineBreaks(body.bytes()), "the text's line breaks are not one <br> each");
    require(text.find_first_of("<>\"") == std::string::npos, "the text holds markup of its own");
    require(text.find('\t') == std::string::npos, "a tab of the text did not become spaces");
    for (std::size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
        bool entity = false;
        for (const char* name : {"&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;"}) {
            entity = entity || text.compare(at, std::char_traits<char>::length(name), name) == 0;
        }
        require(entity, "an & of the text is not escaped");
    }
}

}  // namespace cp::fuzz
