// A copied chat message's documents read from any bytes, and from documents the composer writes.
// From any bytes, as the Unicode document and as the GBK one: no more pictures than the cap, each
// path neither empty nor longer than the longest kept, the text within its cap, and whatever
// the path rule says of a path agrees with how it begins; the same bytes as a file: URL give a
// UTF-8 path with no "/" in it, or none. From a built document (a picture's path, a face, a
// body of any length, "]]>" in it included, in either encoding): the path and the body come back
// exactly, the body cut at its last whole character within the cap; the same document cut
// anywhere keeps only what came before the cut, whole. An input is zero-separated fields: the
// shape, the picture's path, the body.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/message/composer.h"
#include "core/picture/chat_pictures.h"
#include "core/text/ascii.h"
#include "core/text/byte_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using namespace cp;
using fuzz::require;

template <class Encoding>
ChatMessage<Encoding> readBytes(const std::string& bytes) {
    return readChatMessage<Encoding>(
        ByteReader(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Whether a name between the path's separators, found at its characters' starts, is "..".
template <class Encoding>
bool climbs(const std::string& path) {
    std::size_t nameBegin = 0;
    for (const std::size_t at : fuzz::characterStarts<Encoding>(path + "\\")) {
        if (!isSeparator((path + "\\")[at])) continue;
        if (path.compare(nameBegin, at - nameBegin, "..") == 0 && at - nameBegin == 2) return true;
        nameBegin = at + 1;
    }
    return false;
}

template <class Encoding>
void checkPathRule(const Text<Encoding>& path) {
    const std::string& p = path.bytes();
    switch (picturePathKind(path)) {
        case PicturePathKind::localDrive:
            require(p.size() > 3 && isAsciiLetter(p[0]) && p[1] == ':' && isSeparator(p[2]),
                    "a path opened that begins with no drive");
            require(!climbs<Encoding>(p), "a path opened that climbs");
            break;
        case PicturePathKind::network:
            require((p.size() > 2 && isSeparator(p[0]) && isSeparator(p[1])) ||
                        holdsAsciiWordAt(p, 0, "file:"),
                    "a network path that begins neither with two separators nor file:");
            break;
        case PicturePathKind::unusable:
            break;
    }
}

template <class Encoding>
ChatMessage<Encoding> checkAny(const std::string& bytes) {
    const ChatMessage<Encoding> message = readBytes<Encoding>(bytes);
    require(message.picturePaths.size() <= kMostChatPictures, "more pictures than the cap");
    for (const Text<Encoding>& path : message.picturePaths) {
        require(!path.empty() && path.size() <= kLongestChatPicturePath,
                "a path empty or longer than the longest kept");
        require(path.bytes().find('\0') == std::string::npos, "a zero byte in a path");
        checkPathRule(path);
    }
    require(message.text.size() <= kLongestChatText, "a text longer than its cap");
    require(message.text.bytes().find('\0') == std::string::npos, "a zero byte in the text");
    return message;
}

void checkUrl(const std::string& bytes) {
    const std::optional<Utf8Text> path = windowsPathOfFileUrl(Utf8Text("file:" + bytes));
    if (!path) return;
    const std::string& p = path->bytes();
    require(p.find('/') == std::string::npos && p.find('\0') == std::string::npos,
            "a file: URL's path holds \"/\" or a zero byte");
    for (std::size_t at = 0; at < p.size();) {
        const Utf8::Character c = Utf8::characterAt(p, at, Utf8::Reading::strict);
        require(!(c.value == Utf8::kReplacement && c.length == 1), "a file: URL's path not UTF-8");
        at += c.length;
    }
    checkPathRule(*path);
}

// The body's bytes the reader keeps: its characters, stepped through as the tool steps them,
// as far as they lie whole within the cap.
template <class Encoding>
std::string keptText(const std::string& body) {
    if (body.size() <= kLongestChatText) return body;
    std::size_t kept = 0;
    const std::vector<std::size_t> starts = fuzz::characterStarts<Encoding>(body);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : body.size();
        if (end > kLongestChatText) break;
        kept = end;
    }
    return body.substr(0, kept);
}

const std::string kFace =
    "<EditElement type=\"2\" sysfaceindex=\"14\" shortcut=\"\"></EditElement>";

template <class Encoding>
void checkBuilt(std::uint32_t shape, std::string path, std::string body) {
    // A path in quotes holds no quote; without ";" no "&" in it begins a reference.
    for (char& c : path) {
        if (c == '"') c = '\'';
        if (c == ';') c = ',';
    }
    if (shape & 2) {  // a body at the sizes a long message reaches, past the text's cap
        const std::string piece = body.empty() ? std::string("]]>") : body;
        while (body.size() < kLongestChatText + 64) body += piece;
    }
    std::string document = richEditDocument(Text<Encoding>(path), Text<Encoding>(body)).bytes();
    if (shape & 4) {
        const std::size_t header = document.find("</Info>") + 7;
        document.insert(header, kFace);
    }
    const ChatMessage<Encoding> whole = checkAny<Encoding>(document);
    const std::vector<Text<Encoding>> paths =
        path.empty() || path.size() > kLongestChatPicturePath
            ? std::vector<Text<Encoding>>{}
            : std::vector<Text<Encoding>>{Text<Encoding>(path)};
    const std::string text = keptText<Encoding>(body);
    require(whole.picturePaths == paths, "a built picture's path does not come back");
    require(whole.text.bytes() == text, "a built text does not come back");
    require(
        whole.reading == (body.size() > kLongestChatText ? ChatReading::full : ChatReading::whole),
        "a built document not read to its end");

    const std::size_t cut = (shape >> 3) % (document.size() + 1);
    if (cut == document.size()) return;
    const ChatMessage<Encoding> part = checkAny<Encoding>(document.substr(0, cut));
    require(part.reading != ChatReading::whole, "a cut document read as whole");
    require(part.picturePaths.empty() || part.picturePaths == paths,
            "a cut document gives a picture it does not hold");
    require(part.text.empty() || part.text.bytes() == text,
            "a cut document gives part of a text element");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    checkAny<Utf8>(bytes);
    checkAny<Gbk>(bytes);
    checkUrl(bytes.substr(0, bytes.find('\0')));  // a text holds no zero
    const std::vector<std::string> fields = fuzz::splitFields(data, size, 3);
    std::uint32_t shape = 0;
    for (std::size_t i = 0; i < fields[0].size() && i < 4; ++i) {
        shape |= static_cast<std::uint32_t>(static_cast<unsigned char>(fields[0][i])) << 8 * i;
    }
    if (shape & 1) {
        checkBuilt<Gbk>(shape, fields[1], fields[2]);
    } else {
        checkBuilt<Utf8>(shape, fields[1], fields[2]);
    }
    return 0;
}
