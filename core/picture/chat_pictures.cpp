#include "core/picture/chat_pictures.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/picture/html_tags.h"
#include "core/text/ascii.h"
#include "core/text/text_primitives.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// --- References ------------------------------------------------------------------------------

// A character named by number, in the document's encoding. A GBK document names by number only
// what it cannot hold as it is, and its characters are the platform's to convert.
void appendNamedCharacter(Utf8, std::string& out, char32_t character) {
    Utf8::append(out, character);
}
void appendNamedCharacter(Gbk, std::string& out, char32_t character) {
    out += character < 0x80 ? static_cast<char>(character) : '?';
}

// Where a numeric reference's digits begin and end, when one stands at `at` whole.
std::optional<std::size_t> numericReferenceEnd(string_view text, std::size_t at, bool& hex) {
    std::size_t pos = at + 2;  // past "&#"
    hex = pos < text.size() && asciiLowered(text[pos]) == 'x';
    if (hex) ++pos;
    const std::size_t first = pos;
    while (pos < text.size() && isReferenceDigit(text[pos], hex)) ++pos;
    if (pos == first || pos >= text.size() || text[pos] != ';') return std::nullopt;
    return pos;
}

// The reference at `at` (an "&") onto the end of out; how many bytes it took, or 0 where none
// stands there whole and the "&" stands as written.
template <class Encoding>
std::size_t appendReference(std::string& out, string_view text, std::size_t at) {
    if (at + 1 < text.size() && text[at + 1] == '#') {
        bool hex = false;
        const std::optional<std::size_t> end = numericReferenceEnd(text, at, hex);
        if (!end) return 0;
        const std::size_t first = at + (hex ? 3 : 2);
        appendNamedCharacter(Encoding{}, out,
                             numberedCharacter(text.substr(first, *end - first), hex));
        return *end + 1 - at;
    }
    const std::pair<string_view, char> names[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& [name, character] : names) {
        if (text.compare(at, name.size(), name) == 0) {
            out += character;
            return name.size();
        }
    }
    return 0;
}

// Bytes past a cap that are kept until the text is cut at a character's start, so that the
// character the cap falls in is seen to run past it, not taken for one cut off by the end.
constexpr std::size_t kLongestCharacter = 4;

// text onto the end of out (which is within `most`) as far as out stays within most; false
// where it would not, out then holding a few bytes past most for the cut.
bool appendWithin(std::string& out, string_view text, std::size_t most) {
    if (text.size() <= most - out.size()) {
        out.append(text);
        return true;
    }
    out.append(text.substr(0, most - out.size() + kLongestCharacter));
    return false;
}

// text onto the end of out with its references decoded, as appendWithin does.
template <class Encoding>
bool appendDecoded(std::string& out, string_view text, std::size_t most) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t amp = std::min(text.find('&', at), text.size());
        if (!appendWithin(out, text.substr(at, amp - at), most)) return false;
        if (amp == text.size()) break;
        const std::size_t taken = appendReference<Encoding>(out, text, amp);
        if (taken == 0) out += '&';
        at = amp + std::max<std::size_t>(taken, 1);
        if (out.size() > most) return false;
    }
    return true;
}

// --- The rich-edit document ------------------------------------------------------------------

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool endsName(char c) {
    return isXmlSpace(c) || c == '>' || c == '/' || c == '=' || c == '<';
}

// Elements nest no deeper than this in any document a chat program writes.
constexpr std::size_t kDeepest = 16;

// What a start tag holds that matters here.
struct Tag {
    string_view name;
    std::optional<string_view> type, filepath;
    bool empty = false;  // "<name .../>"
};

// What the element being read is, among the root's EditElement children.
enum class Element { picture, text, passedOver };

template <class Encoding>
class ChatDocumentReader {
  public:
    explicit ChatDocumentReader(string_view document) : doc_(document) {}

    ChatMessage<Encoding> read() {
        if (readRoot()) {
            while (at_ < doc_.size() && !done_) step();
        }
        if (!done_) message_.reading = ChatReading::broken;
        if (message_.reading == ChatReading::broken) dropUnfinishedText();
        message_.text = Text<Encoding>(std::move(text_));
        return std::move(message_);
    }

  private:
    // Past white space, comments and <?...?> before the root, then its start tag; whether the
    // root's content follows.
    bool readRoot() {
        for (;;) {
            while (at_ < doc_.size() && isXmlSpace(doc_[at_])) ++at_;
            if (startsWith(doc_, "<!--", at_)) {
                if (!skipPast("-->", at_ + 4)) return false;
            } else if (startsWith(doc_, "<?", at_)) {
                if (!skipPast("?>", at_ + 2)) return false;
            } else {
                break;
            }
        }
        if (!startsWith(doc_, "<", at_)) return false;
        const std::optional<Tag> root = readTag();
        if (!root || root->name != "QQRichEditFormat") return false;
        if (root->empty) {
            finish(ChatReading::whole);
            return false;
        }
        open_.push_back(root->name);
        return true;
    }

    // One piece of the root's content: markup or text.
    void step() {
        if (doc_[at_] != '<') {
            const std::size_t end = std::min(doc_.find('<', at_), doc_.size());
            if (takesText()) appendText(doc_.substr(at_, end - at_), true);
            at_ = end;
        } else if (startsWith(doc_, "<![CDATA[", at_)) {
            const std::size_t begin = at_ + 9;
            const std::size_t end = doc_.find("]]>", begin);
            if (end == kNone) return breakOff();
            if (takesText()) appendText(doc_.substr(begin, end - begin), false);
            at_ = end + 3;
        } else if (startsWith(doc_, "<!--", at_)) {
            if (!skipPast("-->", at_ + 4)) breakOff();
        } else if (startsWith(doc_, "<?", at_)) {
            if (!skipPast("?>", at_ + 2)) breakOff();
        } else if (startsWith(doc_, "</", at_)) {
            readEndTag();
        } else {
            readStartTag();
        }
    }

    void readStartTag() {
        const std::optional<Tag> tag = readTag();
        if (!tag || open_.size() >= kDeepest) return breakOff();
        if (open_.size() == 1) beginChild(*tag);
        if (tag->empty) {
            if (open_.size() == 1) endChild();
        } else {
            open_.push_back(tag->name);
        }
    }

    void readEndTag() {
        std::size_t pos = at_ + 2;
        while (pos < doc_.size() && !endsName(doc_[pos])) ++pos;
        const string_view name = doc_.substr(at_ + 2, pos - at_ - 2);
        while (pos < doc_.size() && isXmlSpace(doc_[pos])) ++pos;
        if (pos >= doc_.size() || doc_[pos] != '>' || name != open_.back()) return breakOff();
        at_ = pos + 1;
        open_.pop_back();
        if (open_.size() == 1) endChild();
        if (open_.empty()) finish(ChatReading::whole);
    }

    // The tag whose "<" is at at_, and past it; nothing where it breaks off or is no tag.
    std::optional<Tag> readTag() {
        Tag tag;
        std::size_t pos = at_ + 1;
        while (pos < doc_.size() && !endsName(doc_[pos])) ++pos;
        tag.name = doc_.substr(at_ + 1, pos - at_ - 1);
        if (tag.name.empty()) return std::nullopt;
        for (;;) {
            while (pos < doc_.size() && isXmlSpace(doc_[pos])) ++pos;
            if (pos >= doc_.size()) return std::nullopt;
            if (doc_[pos] == '>' || startsWith(doc_, "/>", pos)) break;
            const std::size_t nameBegin = pos;
            while (pos < doc_.size() && !endsName(doc_[pos])) ++pos;
            const string_view name = doc_.substr(nameBegin, pos - nameBegin);
            while (pos < doc_.size() && isXmlSpace(doc_[pos])) ++pos;
            if (name.empty() || pos >= doc_.size() || doc_[pos] != '=') return std::nullopt;
            ++pos;
            while (pos < doc_.size() && isXmlSpace(doc_[pos])) ++pos;
            if (pos >= doc_.size() || (doc_[pos] != '"' && doc_[pos] != '\'')) return std::nullopt;
            const std::size_t close = doc_.find(doc_[pos], pos + 1);
            if (close == kNone) return std::nullopt;
            const string_view value = doc_.substr(pos + 1, close - pos - 1);
            if (name == "type" && !tag.type) tag.type = value;
            if (name == "filepath" && !tag.filepath) tag.filepath = value;
            pos = close + 1;
        }
        tag.empty = doc_[pos] == '/';
        at_ = pos + (tag.empty ? 2 : 1);
        return tag;
    }

    void beginChild(const Tag& tag) {
        element_ = Element::passedOver;
        textBefore_ = text_.size();
        if (tag.name != "EditElement" || !tag.type) return;
        if (*tag.type == "0") element_ = Element::text;
        if (*tag.type == "1" && tag.filepath) {
            element_ = Element::picture;
            path_ = *tag.filepath;
        }
    }

    // The root's child ends here, whole.
    void endChild() {
        if (element_ == Element::picture) {
            std::string path;
            if (appendDecoded<Encoding>(path, path_, kLongestChatPicturePath) && !path.empty()) {
                message_.picturePaths.emplace_back(std::move(path));
            }
            if (message_.picturePaths.size() == kMostChatPictures) finish(ChatReading::full);
        }
        element_ = Element::passedOver;
    }

    // Text directly inside a text element is its text.
    bool takesText() const { return element_ == Element::text && open_.size() == 2; }

    void appendText(string_view text, bool withReferences) {
        const bool fits = withReferences ? appendDecoded<Encoding>(text_, text, kLongestChatText)
                                         : appendWithin(text_, text, kLongestChatText);
        if (fits) return;
        text_.resize(wholeCharactersWithin<Encoding>(text_, kLongestChatText));
        finish(ChatReading::full);
    }

    // A text element that did not end gives no text.
    void dropUnfinishedText() {
        if (element_ == Element::text) text_.resize(textBefore_);
    }

    bool skipPast(string_view end, std::size_t from) {
        const std::size_t found = doc_.find(end, from);
        if (found == kNone) return false;
        at_ = found + end.size();
        return true;
    }

    void finish(ChatReading reading) {
        message_.reading = reading;
        done_ = true;
    }

    void breakOff() { finish(ChatReading::broken); }

    string_view doc_;
    std::size_t at_ = 0;
    std::vector<string_view> open_;
    ChatMessage<Encoding> message_;
    std::string text_;  // the message's text as it grows
    Element element_ = Element::passedOver;
    std::size_t textBefore_ = 0;
    string_view path_;
    bool done_ = false;
};

// --- Paths -----------------------------------------------------------------------------------

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// How many bytes the path's character at `at` takes; 0 where it is no character of Encoding.
std::size_t pathCharacterLength(Gbk, string_view path, std::size_t at) {
    if (static_cast<unsigned char>(path[at]) < 0x80) return 1;
    return at + 1 < path.size() ? 2 : 0;
}
std::size_t pathCharacterLength(Utf8, string_view path, std::size_t at) {
    const Utf8::Character c = Utf8::characterAt(path, at, Utf8::Reading::strict);
    return c.value == Utf8::kReplacement && c.length == 1 ? 0 : c.length;
}

// Whether the bytes are UTF-8, every character well formed.
bool isUtf8(string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = pathCharacterLength(Utf8{}, bytes, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// The part after "file:" as a path still written as the URL writes it ("/" between names,
// percent-encoded): a host other than localhost made the start of a UNC path ("//host"), the
// "/" before a drive letter, the query and the fragment left out.
std::string fileUrlPath(string_view rest) {
    rest = rest.substr(0, std::min(rest.find_first_of("?#"), rest.size()));
    std::string path;
    if (startsWith(rest, "//")) {
        rest.remove_prefix(2);
        const std::size_t end = std::min(rest.find_first_of("/\\"), rest.size());
        const string_view host = rest.substr(0, end);
        // "file://C:/..." is read as a browser reads it: the drive, not a host.
        const bool drive = host.size() == 2 && isAsciiLetter(host[0]) && host[1] == ':';
        const bool localhost = host.size() == 9 && holdsAsciiWordAt(host, 0, "localhost");
        if (!host.empty() && !drive && !localhost) path.append("//").append(host);
        if (!drive) rest.remove_prefix(end);
    }
    // "/C:/..." names the drive's path.
    if (path.empty() && rest.size() >= 3 && isSeparator(rest[0]) && isAsciiLetter(rest[1]) &&
        rest[2] == ':') {
        rest.remove_prefix(1);
    }
    path.append(rest);
    return path;
}

// The reserved names that Windows opens as devices in any folder, whatever extension follows.
bool isDeviceName(string_view name) {
    name = name.substr(0, std::min(name.find('.'), name.size()));
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    for (const string_view device : {"con", "prn", "aux", "nul", "conin$", "conout$"}) {
        if (name.size() == device.size() && holdsAsciiWordAt(name, 0, device)) return true;
    }
    return name.size() == 4 &&
           (holdsAsciiWordAt(name, 0, "com") || holdsAsciiWordAt(name, 0, "lpt")) &&
           name[3] >= '1' && name[3] <= '9';
}

// Whether a name between separators may stand in a path the tool opens. An empty one (two
// separators in a row) Windows passes over.
bool isOpenableName(string_view name) {
    const bool onlyDots = !name.empty() && name != "." && name.find_first_not_of(". ") == kNone;
    return !onlyDots && !isDeviceName(name);
}

bool isForbiddenInName(char c) {
    return static_cast<unsigned char>(c) < 0x20 || std::strchr("<>\"|?*:", c) != nullptr;
}

// Whether the names after a drive's root are names Windows opens as they are written, the last
// one a file's.
template <class Encoding>
bool areOpenableNames(string_view names) {
    std::size_t nameBegin = 0;
    for (std::size_t at = 0; at <= names.size();) {
        if (at == names.size() || isSeparator(names[at])) {
            if (!isOpenableName(names.substr(nameBegin, at - nameBegin))) return false;
            if (at == names.size()) return at > nameBegin;
            nameBegin = ++at;
            continue;
        }
        const std::size_t length = pathCharacterLength(Encoding{}, names, at);
        if (length == 0 || (length == 1 && isForbiddenInName(names[at]))) return false;
        at += length;
    }
    return false;
}

// A path that begins with two separators: a device path, or a UNC one.
PicturePathKind doubleSeparatorKind(string_view path) {
    if (path.size() >= 3 && (path[2] == '?' || path[2] == '.') &&
        (path.size() == 3 || isSeparator(path[3]))) {
        const bool unc =
            path.size() > 8 && holdsAsciiWordAt(path, 4, "unc") && isSeparator(path[7]);
        return unc ? PicturePathKind::network : PicturePathKind::unusable;
    }
    const bool host = path.size() > 2 && !isSeparator(path[2]);
    return host ? PicturePathKind::network : PicturePathKind::unusable;
}

// A file: URL given where a path belongs: a network one when it names a host.
PicturePathKind fileUrlKind(string_view url) {
    const std::string path = fileUrlPath(url.substr(5));
    return startsWith(path, "//") ? doubleSeparatorKind(path) : PicturePathKind::unusable;
}

}  // namespace

std::vector<Utf8Text> localPicturePaths(const std::vector<HtmlPicture>& pictures) {
    std::vector<Utf8Text> paths;
    for (const HtmlPicture& picture : pictures) {
        if (picture.source != PictureSource::local) continue;
        if (std::optional<Utf8Text> path = windowsPathOfFileUrl(picture.address)) {
            paths.push_back(std::move(*path));
        }
    }
    return paths;
}

std::optional<Utf8Text> windowsPathOfFileUrl(const Utf8Text& url) {
    const string_view whole = url.bytes();
    if (!holdsAsciiWordAt(whole, 0, "file:")) return std::nullopt;
    const std::string encoded = fileUrlPath(whole.substr(5));
    std::string path;
    path.reserve(encoded.size());
    for (std::size_t at = 0; at < encoded.size(); ++at) {
        const char c = encoded[at];
        if (c == '%' && at + 2 < encoded.size() && asciiHexValue(encoded[at + 1]) >= 0 &&
            asciiHexValue(encoded[at + 2]) >= 0) {
            const char byte = static_cast<char>(asciiHexValue(encoded[at + 1]) << 4 |
                                                asciiHexValue(encoded[at + 2]));
            if (byte == '\0' || isSeparator(byte)) return std::nullopt;
            path += byte;
            at += 2;
        } else {
            path += c == '/' ? '\\' : c;
        }
    }
    if (!isUtf8(path)) return std::nullopt;
    return Utf8Text(std::move(path));
}

template <class Encoding>
PicturePathKind picturePathKind(const Text<Encoding>& text) {
    const string_view path = text.bytes();
    if (holdsAsciiWordAt(path, 0, "file:")) return fileUrlKind(path);
    if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
        return doubleSeparatorKind(path);
    }
    const bool drive =
        path.size() >= 3 && isAsciiLetter(path[0]) && path[1] == ':' && isSeparator(path[2]);
    return drive && areOpenableNames<Encoding>(path.substr(3)) ? PicturePathKind::localDrive
                                                               : PicturePathKind::unusable;
}

template PicturePathKind picturePathKind<Gbk>(const GbkText&);
template PicturePathKind picturePathKind<Utf8>(const Utf8Text&);

template <class Encoding>
ChatMessage<Encoding> readChatMessage(const ByteReader& document) {
    const auto* bytes = reinterpret_cast<const char*>(document.data());
    const void* zero = document.size() != 0 ? std::memchr(bytes, 0, document.size()) : nullptr;
    const std::size_t size =
        zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes) : document.size();
    return ChatDocumentReader<Encoding>(string_view(bytes, size)).read();
}

template ChatMessage<Gbk> readChatMessage<Gbk>(const ByteReader&);
template ChatMessage<Utf8> readChatMessage<Utf8>(const ByteReader&);

}  // namespace cp
