// The message as the "HTML Format" clipboard block, which programs that paste HTML (mail,
// documents, chat programs other than QQ) read: the picture, then the message's text.
#pragma once

#include <cstddef>
#include <string>

#include "core/text/bytes.h"
#include "core/text/encodings.h"

namespace cp {

// The picture as the HTML carries it inside: a PNG, exact to the pixel, or for a photo a JPEG,
// a fraction of its PNG's size.
struct HtmlPictureCopy {
    enum class Format { png, jpeg };
    Format format = Format::png;
    SharedBytes bytes;  // none: the HTML names the staging file
};

// The message's block in UTF-8: the description lines ("Version:0.9", then StartHTML, EndHTML,
// StartFragment and EndFragment, each a ten-digit byte offset into the block, each line
// ending in CR LF) and the HTML they describe, whose fragment is the message. The offsets
// count bytes from the start of the block: StartHTML to "<html>", EndHTML the block's
// length, StartFragment right after "<!--StartFragment-->", EndFragment to
// "<!--EndFragment-->". No zero byte ends it; whoever puts it on the clipboard adds one.
//
// The picture comes first, where picturePath (UTF-8, the staging file's) is not empty: its PNG
// or JPEG inside the HTML, <img src="data:image/png;base64,..."> (image/jpeg for a JPEG), its
// bytes in base64 as RFC 4648 gives it (its standard alphabet, "=" to fill the last group, no
// line breaks); or, where none could be made, <img src="file:///PATH"> with every backslash
// turned into a slash and the ASCII characters that would end or change the URL or the
// attribute (control characters, space, %, #, ?, ", <, >, &) percent-encoded, other characters
// keeping their UTF-8 bytes. A browser, and a chat or mail program built on one, shows no file:
// picture in a page from the web, and the file goes when the tool's window closes. body (UTF-8)
// follows with &, <, > and " escaped, each CR LF, lone CR or lone LF as <br>, and each space
// that begins a line or follows another space as &nbsp;, so a run of spaces shows as typed;
// each tab as four &nbsp;, and a space after it as &nbsp; too, so a tab keeps its width.
class HtmlBlock {
  public:
    // No block: for a message that was refused.
    HtmlBlock() = default;
    // The block's description, its head and its tail are made here; the picture's base64, as
    // large as the picture, only as the block is written.
    HtmlBlock(const Utf8Text& picturePath, const Utf8Text& body, HtmlPictureCopy picture);

    bool empty() const { return head_.empty(); }
    std::size_t size() const;
    // The block into out, which has room for exactly size() bytes.
    void writeTo(char* out) const;
    std::string text() const;

  private:
    std::string head_;
    SharedBytes picture_;  // its base64 goes between the head and the tail
    std::string tail_;
};

// The block as one text, with a PNG.
std::string htmlClipboardBlock(const Utf8Text& picturePath, const Utf8Text& body,
                               const ByteBlock& picturePng = ByteBlock());

}  // namespace cp
