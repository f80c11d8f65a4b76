#include "core/message/html_clipboard.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/text/base64.h"

namespace cp {
namespace {

constexpr char kVersionLine[] = "Version:0.9\r\n";
constexpr const char* kOffsetNames[] = {"StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
constexpr std::size_t kOffsetDigits = 10;
constexpr char kLineEnd[] = "\r\n";
constexpr char kHtmlOpen[] = "<html><body><!--StartFragment-->";
constexpr char kHtmlClose[] = "<!--EndFragment--></body></html>";
constexpr char kFileImageOpen[] = "<img src=\"file:///";
constexpr char kPngImageOpen[] = "<img src=\"data:image/png;base64,";
constexpr char kJpegImageOpen[] = "<img src=\"data:image/jpeg;base64,";
constexpr char kImageClose[] = "\">";
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Writes value over the ten zeros at `at`.
void putOffset(std::string& block, std::size_t at, std::size_t value) {
    for (std::size_t digit = kOffsetDigits; digit > 0; --digit) {
        block[at + digit - 1] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

bool breaksFileUrl(unsigned char byte) {
    return byte < 0x20 || byte == 0x7F || byte == ' ' || byte == '%' || byte == '#' ||
           byte == '?' || byte == '"' || byte == '<' || byte == '>' || byte == '&';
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

// A tab keeps its width as this many non-breaking spaces: HTML runs it together with the white
// space around it, and mail and chat programs drop styles that would keep it.
constexpr char kTabAsSpaces[] = "&nbsp;&nbsp;&nbsp;&nbsp;";

// Whether HTML reads a byte of the text as something other than itself (or, for a space or a
// tab, may run it together with the next one). Every such byte lies below 0x3F.
bool isSpecialInText(char c) {
    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\r' || c == '\n' || c == ' ' ||
           c == '\t';
}

// Whether any of eight bytes lies below 0x3F: a byte at or above it, every byte of a
// character beyond ASCII among them, is never special.
bool mayHoldSpecialBytes(std::uint64_t eight) {
    constexpr std::uint64_t kOnes = 0x0101010101010101u;
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    return ((eight - kOnes * 0x3F) & ~eight & kHighBits) != 0;
}

// Ordinary bytes go out in runs, skipped eight at a time where none of them can be special;
// only the bytes that HTML would read otherwise are written one by one.
void appendBodyHtml(std::string& out, const std::string& body) {
    const std::size_t size = body.size();
    std::size_t copiedUpTo = 0;  // bytes before this are in out already
    bool spaceIsKept = true;     // at the start of a line or after a space or a tab
    for (std::size_t at = 0; at < size; ++at) {
        std::uint64_t eight = 0;
        if (size - at >= sizeof eight) {
            std::memcpy(&eight, body.data() + at, sizeof eight);
            if (!mayHoldSpecialBytes(eight)) {
                spaceIsKept = false;
                at += sizeof eight - 1;
                continue;
            }
        }
        const char c = body[at];
        if (!isSpecialInText(c) || (c == ' ' && !spaceIsKept)) {
            spaceIsKept = c == ' ';
            continue;
        }
        const char* markup = c == '&'    ? "&amp;"
                             : c == '<'  ? "&lt;"
                             : c == '>'  ? "&gt;"
                             : c == '"'  ? "&quot;"
                             : c == ' '  ? "&nbsp;"
                             : c == '\t' ? kTabAsSpaces
                                         : "<br>";
        out.append(body, copiedUpTo, at - copiedUpTo).append(markup);
        spaceIsKept = c == ' ' || c == '\t' || c == '\r' || c == '\n';
        if (c == '\r' && at + 1 < size && body[at + 1] == '\n') ++at;  // one line break
        copiedUpTo = at + 1;
    }
    out.append(body, copiedUpTo, std::string::npos);
}

}  // namespace

HtmlBlock::HtmlBlock(const Utf8Text& picturePath, const Utf8Text& body, HtmlPictureCopy picture) {
    const bool inside = !picturePath.empty() && picture.bytes && !picture.bytes->empty();
    if (inside) picture_ = std::move(picture.bytes);
    head_.reserve(sizeof kVersionLine + 4 * (16 + kOffsetDigits) + sizeof kHtmlOpen +
                  sizeof kPngImageOpen + 3 * picturePath.size());
    head_ += kVersionLine;
    std::size_t offsetAt[4];
    for (std::size_t i = 0; i < 4; ++i) {
        head_ += kOffsetNames[i];
        offsetAt[i] = head_.size();
        head_.append(kOffsetDigits, '0').append(kLineEnd);
    }
    const std::size_t startHtml = head_.size();
    head_ += kHtmlOpen;
    const std::size_t startFragment = head_.size();
    if (inside) {
        head_ += picture.format == HtmlPictureCopy::Format::jpeg ? kJpegImageOpen : kPngImageOpen;
        tail_ += kImageClose;
    } else if (!picturePath.empty()) {
        head_ += kFileImageOpen;
        appendFileUrlPath(head_, picturePath.bytes());
        head_ += kImageClose;
    }
    tail_.reserve(tail_.size() + body.size() + body.size() / 4 + sizeof kHtmlClose);
    appendBodyHtml(tail_, body.bytes());
    const std::size_t pictureLength = picture_ ? base64Length(picture_->size()) : 0;
    const std::size_t endFragment = head_.size() + pictureLength + tail_.size();
    tail_ += kHtmlClose;
    putOffset(head_, offsetAt[0], startHtml);
    putOffset(head_, offsetAt[1], size());
    putOffset(head_, offsetAt[2], startFragment);
    putOffset(head_, offsetAt[3], endFragment);
}

std::size_t HtmlBlock::size() const {
    return head_.size() + (picture_ ? base64Length(picture_->size()) : 0) + tail_.size();
}

void HtmlBlock::writeTo(char* out) const {
    std::memcpy(out, head_.data(), head_.size());
    out += head_.size();
    if (picture_) {
        writeBase64(out, picture_->data(), picture_->size());
        out += base64Length(picture_->size());
    }
    std::memcpy(out, tail_.data(), tail_.size());
}

std::string HtmlBlock::text() const {
    std::string block(size(), '\0');
    if (!block.empty()) writeTo(&block[0]);
    return block;
}

std::string htmlClipboardBlock(const Utf8Text& picturePath, const Utf8Text& body,
                               const ByteBlock& picturePng) {
    HtmlPictureCopy picture;
    if (!picturePng.empty()) picture.bytes = std::make_shared<const ByteBlock>(picturePng);
    return HtmlBlock(picturePath, body, std::move(picture)).text();
}

}  // namespace cp
