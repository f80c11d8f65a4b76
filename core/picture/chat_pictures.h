// The pictures of a message copied in a chat program, and the rule for which of their paths the
// tool may open. Such a copy puts on the clipboard the same two rich-edit documents the tool's
// composer writes (core/message/composer.h), "QQ_Unicode_RichEdit_Format" in UTF-8 and
// "QQ_RichEdit_Format" in GBK, whose picture elements name files in the chat program's local
// cache, and an "HTML Format" block whose <img> elements point at the same files by file: URLs.
// The tool gives the candidates in order; which one it takes is decided once they are decoded.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "core/picture/html_pictures.h"
#include "core/text/byte_reader.h"
#include "core/text/encodings.h"

namespace cp {

// A message names no more pictures worth a look than this; the rest of the document is not read.
inline constexpr std::size_t kMostChatPictures = 100;
// A picture's path longer than this, in bytes, is no cache file: its picture is passed over.
inline constexpr std::size_t kLongestChatPicturePath = 4096;
// The message's text is kept up to this many bytes, as much as the form's boxes take.
inline constexpr std::size_t kLongestChatText = 65536;

// How far a rich-edit document was read.
enum class ChatReading {
    whole,   // up to its closing </QQRichEditFormat>
    broken,  // up to where it stops being a document (markup broken, cut off, a zero byte,
             // elements nested too deep): what was read before that is kept
    full,    // up to kMostChatPictures pictures, or up to kLongestChatText bytes of text: the
             // rest is not read
};

// What a rich-edit document holds, as texts of its own encoding (the GBK document's bytes stay
// GBK: the platform turns them into UTF-16).
template <class Encoding>
struct ChatMessage {
    // The filepath of each picture element (type="1") in order, its references decoded; an
    // element without one, or with one longer than kLongestChatPicturePath, is passed over.
    std::vector<Text<Encoding>> picturePaths;
    // The text elements' (type="0") texts joined in order, their CDATA sections joined and their
    // references decoded; cut at a character's start where it would pass kLongestChatText.
    Text<Encoding> text;
    ChatReading reading = ChatReading::broken;
};

// The pictures and the text of a rich-edit document in Encoding. It ends at its first zero byte.
// The markup is read as bytes, as the composer writes it (it splits every "]]>" of bytes, one
// that begins on a GBK character's second byte among them): optional white space, comments and
// <?...?> before the root element <QQRichEditFormat>; inside it elements nested up to 16 deep (the
// root among them), of which the root's EditElement children are read: type="1" for a picture,
// type="0" for text, any other (a face, a mention) passed over with what it holds, as is <Info> and
// any element unknown here. Attribute values are in single or double quotes; text, in and out of
// CDATA sections, becomes the element's text. References: &amp; &lt; &gt; &quot; &apos;, &#NN; and
// &#xNN;; a numeric one that names no character is U+FFFD, and in GBK a character beyond ASCII is
// "?" (a GBK document names none but ASCII by number), as Windows writes a character that code page
// 936 lacks; any other "&" stands as written, as the composer writes a path holding one. An element
// counts once its end tag is read: a document that breaks off keeps the pictures and the texts of
// the elements before the break, which the chat program showed; one that is no rich-edit document
// (a different root) gives nothing.
template <class Encoding>
ChatMessage<Encoding> readChatMessage(const ByteReader& document);

// The local picture paths of an "HTML Format" block's pictures that readHtmlPictures read
// (PictureSource::local), in order: each file: URL as windowsPathOfFileUrl gives it, those that
// give none left out. A network path is among them: the path rule tells it.
std::vector<Utf8Text> localPicturePaths(const std::vector<HtmlPicture>& pictures);

// A file: URL as a Windows path: "file:///C:/Users/%E5%BC%A0/a%20b.jpg" is
// "C:\Users\张\a b.jpg". The scheme in any case; "file:///", or "file://localhost/", before a
// drive letter (also "file:/C:/" and "file:C:/"); "file://host/share/..." is the network path
// "\\host\share\..."; "/" becomes "\"; a query or a fragment ("?", "#") is left out;
// percent-encoded bytes are decoded and must be UTF-8, a "%" without two hex digits stands as
// written. Nothing for another scheme, a decoded zero, "/" or "\" (which no name holds), or bytes
// that are not UTF-8.
std::optional<Utf8Text> windowsPathOfFileUrl(const Utf8Text& url);

// Where a picture's path leads, for whether the tool may open it.
enum class PicturePathKind {
    // A drive letter, ":" and "\" or "/", then names Windows allows. The platform opens it only
    // when GetDriveTypeW of its root ("C:\") says DRIVE_FIXED or DRIVE_REMOVABLE; DRIVE_REMOTE
    // (a mapped network drive) makes it a network path.
    localDrive,
    // A UNC path ("\\host\share\...", "//host/...", "\\?\UNC\..."), or a file: URL with a host:
    // the tool never opens it, and tells the user that a picture on the network is not taken.
    network,
    // Anything else, never opened: a device path ("\\.\", "\\?\"), a drive-relative or relative
    // path, a path with a ".." segment (a cache file's path never climbs, and the path read must
    // be the file opened), a character no Windows name holds (a control character, < > " | ? *, a
    // ":" past the drive's, which would name a stream), a reserved device name (CON, NUL,
    // COM1, ...) as a name, a trailing separator, another URL or a file: URL without a host (turn
    // it into a path first: windowsPathOfFileUrl).
    unusable,
};

// The path's kind, its characters stepped through in Encoding (a GBK character's second byte
// may be "\" or "|").
template <class Encoding>
PicturePathKind picturePathKind(const Text<Encoding>& path);

}  // namespace cp
