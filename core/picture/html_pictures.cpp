#include "core/picture/html_pictures.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <string_view>
#include <utility>

#include "core/picture/picture_address.h"
#include "core/picture/picture_header.h"
#include "core/picture/web_address.h"
#include "core/text/ascii.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

bool isHtmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool sameWord(string_view text, string_view word) {
    return text.size() == word.size() && holdsAsciiWordAt(text, 0, word);
}

std::size_t skipSpaces(string_view text, std::size_t at) {
    while (at < text.size() && isHtmlSpace(text[at])) ++at;
    return at;
}

string_view trimmed(string_view text) {
    const std::size_t first = skipSpaces(text, 0);
    std::size_t end = text.size();
    while (end > first && isHtmlSpace(text[end - 1])) --end;
    return text.substr(first, end - first);
}

// A number of digits as the value it writes, held at the largest std::uint32_t beyond it, and
// where the digits end.
struct Digits {
    std::uint64_t value = 0;
    std::size_t end = 0;
};

Digits digitsAt(string_view text, std::size_t at) {
    constexpr std::uint64_t kHeld = 0xFFFFFFFFu;
    Digits digits;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at) {
        digits.value = std::min<std::uint64_t>(digits.value * 10 + (text[at] - '0'), kHeld + 1);
    }
    digits.value = std::min(digits.value, kHeld);
    digits.end = at;
    return digits;
}

// --- The block's description and its fragment ---------------------------------------------

// Where the HTML lies, and the page it was copied from, as the description's lines say
// ("Name:value", each on a line of its own, up to the first line that is no such line, or the
// first "<").
struct Description {
    std::size_t end = 0;
    std::optional<std::uint64_t> startHtml, endHtml, startFragment, endFragment;
    string_view sourceUrl;
};

// An offset: digits, white space around them allowed; nothing for -1 or anything else.
std::optional<std::uint64_t> offsetIn(string_view value) {
    value = trimmed(value);
    const Digits digits = digitsAt(value, 0);
    if (digits.end == 0 || digits.end != value.size()) return std::nullopt;
    return digits.value;
}

Description readDescription(string_view block) {
    Description d;
    std::size_t at = 0;
    while (at < block.size() && block[at] != '<') {
        const std::size_t lineEnd = std::min(block.find_first_of("\r\n", at), block.size());
        const string_view line = block.substr(at, lineEnd - at);
        const std::size_t colon = line.find(':');
        if (colon == kNone || colon == 0 ||
            !std::all_of(line.begin(), line.begin() + colon, isAsciiLetter)) {
            break;
        }
        const string_view name = line.substr(0, colon);
        const std::optional<std::uint64_t> value = offsetIn(line.substr(colon + 1));
        if (sameWord(name, "starthtml")) d.startHtml = value;
        if (sameWord(name, "endhtml")) d.endHtml = value;
        if (sameWord(name, "startfragment")) d.startFragment = value;
        if (sameWord(name, "endfragment")) d.endFragment = value;
        if (sameWord(name, "sourceurl")) d.sourceUrl = trimmed(line.substr(colon + 1));
        at = lineEnd;
        if (at < block.size() && block[at] == '\r') ++at;
        if (at < block.size() && block[at] == '\n') ++at;
        d.end = at;
    }
    return d;
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The span between two offsets when they lie in order between the description and the end.
std::optional<Span> spanBetween(const Description& d, std::optional<std::uint64_t> begin,
                                std::optional<std::uint64_t> end, std::size_t blockSize) {
    if (!begin || !end || *begin < d.end || *begin > *end || *end > blockSize) return std::nullopt;
    return Span{static_cast<std::size_t>(*begin), static_cast<std::size_t>(*end)};
}

// Past the comment <!--word-->, white space inside it allowed, when one begins at `at`.
std::optional<std::size_t> markerEnd(string_view text, std::size_t at, string_view word) {
    if (!holdsAsciiWordAt(text, at, "<!--")) return std::nullopt;
    at = skipSpaces(text, at + 4);
    if (!holdsAsciiWordAt(text, at, word)) return std::nullopt;
    at = skipSpaces(text, at + word.size());
    if (!holdsAsciiWordAt(text, at, "-->")) return std::nullopt;
    return at + 3;
}

// From the first start comment after the description to the last end comment after it.
std::optional<Span> markedFragment(string_view block, const Description& d) {
    std::optional<std::size_t> begin;
    std::optional<std::size_t> end;
    for (std::size_t at = block.find("<!--", d.end); at != kNone; at = block.find("<!--", at + 4)) {
        if (!begin) {
            begin = markerEnd(block, at, "startfragment");
        } else if (markerEnd(block, at, "endfragment")) {
            end = at;
        }
    }
    if (!begin || !end) return std::nullopt;
    return Span{*begin, *end};
}

// The fragment, and the page's address where the block names an http: or https: one: what
// relative addresses are made whole against.
struct Page {
    string_view fragment;
    std::optional<WebAddress> address;
};

Page pageOf(string_view block) {
    const Description d = readDescription(block);
    const Span html =
        spanBetween(d, d.startHtml, d.endHtml, block.size()).value_or(Span{d.end, block.size()});
    const Span fragment = markedFragment(block, d).value_or(
        spanBetween(d, d.startFragment, d.endFragment, block.size()).value_or(html));
    Page page;
    page.fragment = block.substr(fragment.begin, fragment.end - fragment.begin);
    if (!d.sourceUrl.empty()) page.address = webAddressOf(d.sourceUrl);
    return page;
}

// The block up to its first zero byte.
string_view blockText(const ByteReader& block) {
    const auto* bytes = reinterpret_cast<const char*>(block.data());
    const void* zero = block.size() != 0 ? std::memchr(bytes, 0, block.size()) : nullptr;
    return string_view(bytes, zero
                                  ? static_cast<std::size_t>(static_cast<const char*>(zero) - bytes)
                                  : block.size());
}

// --- Attribute values ----------------------------------------------------------------------

constexpr char32_t kReplacement = 0xFFFD;

// A character reference at `at` ("&#38;", "&#x26;", "&amp;"): its character and its length, or a
// length of 0 where none begins there.
struct Reference {
    std::string character;
    std::size_t length = 0;
};

Reference numericReference(string_view text, std::size_t at) {
    const bool hex = at + 2 < text.size() && asciiLowered(text[at + 2]) == 'x';
    std::size_t end = at + (hex ? 3 : 2);
    std::uint64_t value = 0;
    const std::size_t first = end;
    for (; end < text.size(); ++end) {
        const char c = asciiLowered(text[end]);
        const int digit = isAsciiDigit(c)               ? c - '0'
                          : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                        : -1;
        if (digit < 0) break;
        value = std::min<std::uint64_t>(value * (hex ? 16 : 10) + digit, 0x110000);
    }
    if (end == first) return {};
    if (end < text.size() && text[end] == ';') ++end;
    const bool character = value != 0 && value < 0x110000 && (value < 0xD800 || value > 0xDFFF);
    const char32_t code = character ? static_cast<char32_t>(value) : kReplacement;
    std::string bytes;
    Utf8::append(bytes, code);
    return {std::move(bytes), end - at};
}

// The named references a browser writes in an attribute, and those a page's author would.
Reference namedReference(string_view text, std::size_t at) {
    const std::pair<string_view, string_view> names[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"},
    };
    for (const auto& [name, character] : names) {
        if (text.compare(at + 1, name.size(), name) != 0) continue;
        const std::size_t end = at + 1 + name.size();
        if (end < text.size() && text[end] == ';') return {std::string(character), end + 1 - at};
        // Without its ";" only the old four, and not before what would continue a query.
        const bool continues =
            end < text.size() &&
            (std::isalnum(static_cast<unsigned char>(text[end])) != 0 || text[end] == '=');
        if (name != "apos" && name != "nbsp" && !continues) {
            return {std::string(character), end - at};
        }
    }
    return {};
}

std::string decodedValue(string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t amp = std::min(value.find('&', at), value.size());
        out.append(value.substr(at, amp - at));
        if (amp == value.size()) break;
        const Reference reference = amp + 1 < value.size() && value[amp + 1] == '#'
                                        ? numericReference(value, amp)
                                        : namedReference(value, amp);
        if (reference.length == 0) {
            out += '&';
            at = amp + 1;
        } else {
            out += reference.character;
            at = amp + reference.length;
        }
    }
    return out;
}

// --- Declared sizes ------------------------------------------------------------------------

// A width or height attribute in pixels: digits after any white space (a fraction and a "px"
// after them as a browser reads them); nothing for a percentage or anything else.
std::optional<std::uint32_t> attributePixels(string_view value) {
    const std::size_t first = skipSpaces(value, 0);
    const Digits digits = digitsAt(value, first);
    if (digits.end == first) return std::nullopt;
    std::size_t end = digits.end;
    if (end < value.size() && value[end] == '.') end = digitsAt(value, end + 1).end;
    if (end < value.size() && value[end] == '%') return std::nullopt;
    return static_cast<std::uint32_t>(digits.value);
}

// A style's width or height value: pixels ("300px", "300.5PX", "0", "300px !important"), or
// nothing for any other unit.
std::optional<std::uint32_t> stylePixels(string_view value) {
    value = trimmed(value);
    const Digits digits = digitsAt(value, 0);
    if (digits.end == 0) return std::nullopt;
    std::size_t end = digits.end;
    if (end < value.size() && value[end] == '.') end = digitsAt(value, end + 1).end;
    if (holdsAsciiWordAt(value, end, "px")) {
        end += 2;
    } else if (digits.value != 0) {
        return std::nullopt;
    }
    end = skipSpaces(value, end);
    if (end != value.size() && value[end] != '!') return std::nullopt;
    return static_cast<std::uint32_t>(digits.value);
}

// The last width and height declarations of a style, which decide over the attributes.
struct StyleSize {
    std::optional<std::optional<std::uint32_t>> width, height;
};

StyleSize styleSize(string_view style) {
    StyleSize size;
    for (std::size_t at = 0; at < style.size();) {
        const std::size_t end = std::min(style.find(';', at), style.size());
        const string_view declaration = style.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == kNone) continue;
        const string_view property = trimmed(declaration.substr(0, colon));
        const string_view value = declaration.substr(colon + 1);
        if (sameWord(property, "width")) size.width = stylePixels(value);
        if (sameWord(property, "height")) size.height = stylePixels(value);
    }
    return size;
}

// --- data: URLs ----------------------------------------------------------------------------

// The bytes of a data: URL's content: its percent-encoded bytes decoded (a "%" that begins no
// pair of hex digits is itself), then, for base64, read as a browser reads it (white space
// skipped, "=" only at the end of a whole group, no other character). Every byte is checked and
// counted; only the first `kept` are kept.
class DataDecoder {
  public:
    DataDecoder(bool base64, std::uint64_t largest, std::uint64_t kept)
        : base64_(base64), largest_(largest), kept_(kept) {}

    void take(unsigned char byte) {
        if (problem_ != DataProblem::none) return;
        if (!base64_) return put(byte);
        if (isHtmlSpace(static_cast<char>(byte))) return;
        if (byte == '=') {
            ++fill_;
            return;
        }
        const int digit = kDigitValues[byte];
        if (digit < 0 || fill_ != 0) {
            problem_ = DataProblem::badEncoding;
            return;
        }
        bits_ = bits_ << 6 | static_cast<std::uint32_t>(digit);
        if (++digits_ % 4 == 0) {
            put(static_cast<unsigned char>(bits_ >> 16));
            put(static_cast<unsigned char>(bits_ >> 8));
            put(static_cast<unsigned char>(bits_));
        }
    }

    void finish() {
        if (problem_ != DataProblem::none || !base64_) return;
        const std::uint64_t left = digits_ % 4;
        if (left == 1 || fill_ > 2 || (fill_ != 0 && (digits_ + fill_) % 4 != 0)) {
            problem_ = DataProblem::badEncoding;
            return;
        }
        if (left >= 2) put(static_cast<unsigned char>(bits_ >> (left == 2 ? 4 : 10)));
        if (left == 3) put(static_cast<unsigned char>(bits_ >> 2));
    }

    DataProblem problem() const { return problem_; }
    // Every byte the content holds, kept or not.
    std::uint64_t count() const { return count_; }
    ByteBlock& bytes() { return bytes_; }

  private:
    // Each byte's value as a digit of RFC 4648's alphabet, or -1.
    static constexpr std::array<std::int8_t, 256> kDigitValues = [] {
        std::array<std::int8_t, 256> values{};
        for (auto& value : values) value = -1;
        constexpr char kAlphabet[] =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (std::size_t i = 0; i < 64; ++i) {
            values[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
        }
        return values;
    }();

    void put(unsigned char byte) {
        if (count_ >= largest_) {
            problem_ = DataProblem::tooLarge;
            bytes_ = ByteBlock();
            return;
        }
        ++count_;
        if (bytes_.size() < kept_) bytes_.push_back(byte);
    }

    bool base64_;
    std::uint64_t largest_;
    std::uint64_t kept_;
    DataProblem problem_ = DataProblem::none;
    ByteBlock bytes_;
    std::uint64_t count_ = 0;
    std::uint32_t bits_ = 0;
    std::uint64_t digits_ = 0;
    std::uint64_t fill_ = 0;
};

// Whether the URL's header (between "data:" and ",") ends in ";base64", spaces allowed.
bool saysBase64(string_view header) {
    std::size_t end = header.size();
    while (end > 0 && header[end - 1] == ' ') --end;
    if (end < 6 || !holdsAsciiWordAt(header, end - 6, "base64")) return false;
    end -= 6;
    while (end > 0 && header[end - 1] == ' ') --end;
    return end > 0 && header[end - 1] == ';';
}

// A data: URL's content decoded into decoder; the media type where mediaType is given. False
// where the URL has no ",".
bool decodeDataUrl(string_view url, DataDecoder& decoder, std::string* mediaType = nullptr) {
    const std::size_t comma = url.find(',');
    if (comma == kNone) return false;
    const string_view header = url.substr(5, comma - 5);
    if (mediaType) {
        const string_view type =
            trimmed(header.substr(0, std::min(header.find(';'), header.size())));
        for (const char c : type) *mediaType += asciiLowered(c);
    }
    const string_view content = url.substr(comma + 1);
    for (std::size_t at = 0; at < content.size() && decoder.problem() == DataProblem::none; ++at) {
        if (content[at] == '%' && at + 2 < content.size() && asciiHexValue(content[at + 1]) >= 0 &&
            asciiHexValue(content[at + 2]) >= 0) {
            decoder.take(static_cast<unsigned char>(asciiHexValue(content[at + 1]) << 4 |
                                                    asciiHexValue(content[at + 2])));
            at += 2;
        } else {
            decoder.take(static_cast<unsigned char>(content[at]));
        }
    }
    decoder.finish();
    return true;
}

bool saysBase64Url(string_view url) {
    const std::size_t comma = url.find(',');
    return comma != kNone && saysBase64(url.substr(5, comma - 5));
}

// The URL's size in bytes once decoded, at most: room for them, up to the largest kept.
std::uint64_t roomFor(string_view url, std::uint64_t most) {
    const std::uint64_t size = saysBase64Url(url) ? url.size() / 4 * 3 + 2 : url.size();
    return std::min(size, most);
}

// The header's bytes are kept to read its size; the rest only checked. A header that says no
// size within them (a JPEG whose frame comes after long segments) is read from the whole.
void readDataUrl(string_view url, std::uint64_t largest, HtmlPicture& picture) {
    picture.source = PictureSource::data;
    DataDecoder decoder(saysBase64Url(url), largest, kPictureHeaderBytes);
    if (!decodeDataUrl(url, decoder, &picture.mediaType)) {
        picture.problem = DataProblem::badEncoding;
        return;
    }
    picture.problem = decoder.problem();
    if (picture.problem != DataProblem::none) return;
    const ByteBlock& header = decoder.bytes();
    picture.pictureSize = readPictureClaims(header.data(), header.size()).size;
    if (!picture.pictureSize && decoder.count() > header.size()) {
        DataDecoder whole(saysBase64Url(url), largest, largest);
        whole.bytes().reserve(static_cast<std::size_t>(roomFor(url, largest)));
        decodeDataUrl(url, whole);
        picture.pictureSize = readPictureClaims(whole.bytes().data(), whole.bytes().size()).size;
    }
}

// A src value as a browser reads it: its entities decoded, white space around it trimmed. A
// data: URL's value, often megabytes of base64, holds no "&" and is looked at where it lies.
struct SrcValue {
    string_view url;
    std::string decoded;  // where the value holds entities
};

SrcValue srcValueOf(string_view raw) {
    SrcValue value;
    if (raw.find('&') == kNone) {
        value.url = trimmed(raw);
    } else {
        value.decoded = decodedValue(raw);
        value.url = trimmed(value.decoded);
    }
    return value;
}

// --- Web addresses -------------------------------------------------------------------------

// Whether the URL begins with a scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasScheme(string_view url) {
    if (url.empty() || !isAsciiLetter(url[0])) return false;
    for (std::size_t at = 1; at < url.size(); ++at) {
        const char c = url[at];
        if (c == ':') return true;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') {
            return false;
        }
    }
    return false;
}

// The http: or https: address a URL names on the page: whole as it is, without its scheme (as
// shop pages write their pictures' addresses) with the page's scheme or https:, or relative to
// the page's address; nothing for any other scheme, or a relative one on an unknown page.
std::optional<Utf8Text> webAddressIn(string_view url, const std::optional<WebAddress>& page) {
    if (url.empty()) return std::nullopt;
    if (hasScheme(url)) return pictureAddress(Utf8Text(std::string(url)));
    if (holdsAsciiWordAt(url, 0, "//")) {
        const bool secure = !page || page->secure;
        return pictureAddress(Utf8Text((secure ? "https:" : "http:") + std::string(url)));
    }
    if (!page) return std::nullopt;
    const std::optional<WebAddress> whole = redirectTarget(*page, url);
    if (!whole) return std::nullopt;
    return pictureAddress(Utf8Text(wholeAddress(*whole)));
}

// --- srcset --------------------------------------------------------------------------------

// A srcset candidate's descriptors, as HTML's "parse a srcset attribute" reads them.
struct Descriptors {
    bool valid = true;
    std::optional<std::uint64_t> width;
    std::optional<double> density;
};

bool allDigits(string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), isAsciiDigit);
}

// A valid floating-point number as HTML writes one ("-", digits, "." and digits, an exponent),
// or nothing.
std::optional<double> floatingPointNumber(string_view text) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative) ++at;
    double value = 0;
    bool digits = false;
    for (; at < text.size() && isAsciiDigit(text[at]); ++at, digits = true) {
        value = value * 10 + (text[at] - '0');
    }
    if (at < text.size() && text[at] == '.') {
        double scale = 1;
        const std::size_t first = ++at;
        for (; at < text.size() && isAsciiDigit(text[at]); ++at) {
            scale /= 10;
            value += (text[at] - '0') * scale;
        }
        if (at == first) return std::nullopt;
        digits = true;
    }
    if (!digits) return std::nullopt;
    if (at < text.size() && asciiLowered(text[at]) == 'e') {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const Digits exponent = digitsAt(text, at);
        if (exponent.end == at) return std::nullopt;
        at = exponent.end;
        // Beyond 400 every density is either no density or more than any other.
        for (std::uint64_t i = 0; i < std::min<std::uint64_t>(exponent.value, 400); ++i) {
            value = down ? value / 10 : value * 10;
        }
    }
    if (at != text.size()) return std::nullopt;
    return negative ? -value : value;
}

// One descriptor into the candidate's: "800w", "2x" or "600h", each once and not both w and x.
void readDescriptor(string_view descriptor, Descriptors& read, bool& height) {
    const char last = asciiLowered(descriptor.back());
    const string_view number = descriptor.substr(0, descriptor.size() - 1);
    if (last == 'w' && !read.width && !read.density && allDigits(number)) {
        read.width = digitsAt(number, 0).value;
        if (*read.width == 0) read.valid = false;
    } else if (last == 'x' && !read.width && !read.density && !height) {
        read.density = floatingPointNumber(number);
        if (!read.density || *read.density < 0) read.valid = false;
    } else if (last == 'h' && !height && !read.density && allDigits(number) &&
               digitsAt(number, 0).value != 0) {
        height = true;
    } else {
        read.valid = false;
    }
}

// The descriptors that follow a candidate's URL from `at` (HTML's descriptor tokenizer), up to
// the comma that ends the candidate, outside parentheses; `at` moves past them.
Descriptors descriptorsAt(string_view text, std::size_t& at) {
    enum class State { inDescriptor, inParens, afterDescriptor };
    Descriptors read;
    bool height = false;
    at = skipSpaces(text, at);
    std::size_t begin = at;
    State state = State::inDescriptor;
    const auto end = [&](std::size_t descriptorEnd) {
        if (descriptorEnd > begin)
            readDescriptor(text.substr(begin, descriptorEnd - begin), read, height);
    };
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (state == State::inParens) {
            if (c == ')') state = State::inDescriptor;
        } else if (state == State::afterDescriptor) {
            if (!isHtmlSpace(c)) {
                state = State::inDescriptor;
                begin = at--;
            }
        } else if (isHtmlSpace(c)) {
            end(at);
            state = State::afterDescriptor;
            begin = at + 1;
        } else if (c == ',') {
            end(at);
            ++at;
            if (height && !read.width) read.valid = false;
            return read;
        } else if (c == '(') {
            state = State::inParens;
        }
    }
    if (state != State::afterDescriptor) end(at);
    if (height && !read.width) read.valid = false;
    return read;
}

// The web address of a srcset's largest candidate (HTML's "parse a srcset attribute", at most
// kMostSrcsetCandidates candidates): the widest by its w descriptor where any says a width, else
// the densest (1x where it says nothing); the first of equals. Nothing where no candidate is a
// web address.
std::optional<Utf8Text> largestInSrcset(string_view srcset, const std::optional<WebAddress>& page) {
    std::optional<Utf8Text> largest;
    Descriptors largestSays;
    std::size_t at = 0;
    for (std::size_t read = 0; read < kMostSrcsetCandidates; ++read) {
        while (at < srcset.size() && (isHtmlSpace(srcset[at]) || srcset[at] == ',')) ++at;
        if (at >= srcset.size()) break;
        const std::size_t urlBegin = at;
        while (at < srcset.size() && !isHtmlSpace(srcset[at])) ++at;
        string_view url = srcset.substr(urlBegin, at - urlBegin);
        Descriptors says;
        if (url.back() == ',') {
            while (!url.empty() && url.back() == ',') url.remove_suffix(1);
        } else {
            says = descriptorsAt(srcset, at);
        }
        if (!says.valid) continue;
        const bool larger =
            !largest || (says.width ? !largestSays.width || *says.width > *largestSays.width
                                    : !largestSays.width && says.density.value_or(1) >
                                                                largestSays.density.value_or(1));
        if (!larger) continue;
        if (std::optional<Utf8Text> address = webAddressIn(url, page)) {
            largest = std::move(address);
            largestSays = says;
        }
    }
    return largest;
}

// --- Tags ----------------------------------------------------------------------------------

constexpr std::size_t kLazyAttributes = sizeof kLazySrcAttributes / sizeof *kLazySrcAttributes;

// What a start tag holds that matters here: its name in lower case (cut at a length no element
// of interest has) and the raw values of the attributes that name, size and describe a picture,
// each the first of its name as in a browser.
struct StartTag {
    std::string name;
    std::optional<string_view> src, width, height, style, alt, srcset, lazySrcset;
    std::array<std::optional<string_view>, kLazyAttributes> lazy;
    std::size_t end = 0;  // past its ">", or the text's end
};

constexpr std::size_t kLongestNameKept = 16;

void keepAttribute(StartTag& tag, string_view name, string_view value) {
    const std::pair<string_view, std::optional<string_view>*> kept[] = {
        {"src", &tag.src},
        {"width", &tag.width},
        {"height", &tag.height},
        {"style", &tag.style},
        {"alt", &tag.alt},
        {"srcset", &tag.srcset},
        {"data-srcset", &tag.lazySrcset}};
    for (const auto& [wanted, slot] : kept) {
        if (!*slot && sameWord(name, wanted)) *slot = value;
    }
    for (std::size_t i = 0; i < kLazyAttributes; ++i) {
        if (!tag.lazy[i] && sameWord(name, kLazySrcAttributes[i])) tag.lazy[i] = value;
    }
}

// The tag whose "<" is at `at`, a letter after it.
StartTag readStartTag(string_view text, std::size_t at) {
    StartTag tag;
    std::size_t pos = at + 1;
    for (; pos < text.size() && !isHtmlSpace(text[pos]) && text[pos] != '/' && text[pos] != '>';
         ++pos) {
        if (tag.name.size() <= kLongestNameKept) tag.name += asciiLowered(text[pos]);
    }
    while (pos < text.size()) {
        while (pos < text.size() && (isHtmlSpace(text[pos]) || text[pos] == '/')) ++pos;
        if (pos >= text.size()) break;
        if (text[pos] == '>') {
            ++pos;
            break;
        }
        const std::size_t nameBegin = pos++;  // a name may begin with "="
        while (pos < text.size() && !isHtmlSpace(text[pos]) && text[pos] != '/' &&
               text[pos] != '>' && text[pos] != '=') {
            ++pos;
        }
        const string_view name = text.substr(nameBegin, pos - nameBegin);
        pos = skipSpaces(text, pos);
        string_view value;
        if (pos < text.size() && text[pos] == '=') {
            pos = skipSpaces(text, pos + 1);
            if (pos < text.size() && (text[pos] == '"' || text[pos] == '\'')) {
                const std::size_t close = std::min(text.find(text[pos], pos + 1), text.size());
                value = text.substr(pos + 1, close - pos - 1);
                pos = std::min(close + 1, text.size());
            } else {
                const std::size_t begin = pos;
                while (pos < text.size() && !isHtmlSpace(text[pos]) && text[pos] != '>') ++pos;
                value = text.substr(begin, pos - begin);
            }
        }
        keepAttribute(tag, name, value);
    }
    tag.end = pos;
    return tag;
}

// Elements whose content is text, not markup: an <img> inside them is no picture.
bool holdsRawText(const std::string& name) {
    for (const char* raw :
         {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"}) {
        if (name == raw) return true;
    }
    return false;
}

// Where the end tag of a raw text element begins, or the text's end.
std::size_t rawTextEnd(string_view text, std::size_t at, const std::string& name) {
    for (at = text.find("</", at); at != kNone; at = text.find("</", at + 2)) {
        const std::size_t after = at + 2 + name.size();
        if (holdsAsciiWordAt(text, at + 2, name) &&
            (after == text.size() || isHtmlSpace(text[after]) || text[after] == '/' ||
             text[after] == '>')) {
            return at;
        }
    }
    return text.size();
}

// The web address a lazy page keeps the picture's in until it is shown, or that a srcset
// offers: the first of data-srcset, the lazy attributes, srcset that names one.
std::optional<Utf8Text> offeredAddress(const StartTag& tag, const std::optional<WebAddress>& page) {
    const auto srcset = [&page](const std::optional<string_view>& value) {
        return value ? largestInSrcset(srcValueOf(*value).url, page) : std::nullopt;
    };
    if (std::optional<Utf8Text> address = srcset(tag.lazySrcset)) return address;
    for (const std::optional<string_view>& value : tag.lazy) {
        if (!value) continue;
        if (std::optional<Utf8Text> address = webAddressIn(srcValueOf(*value).url, page)) {
            return address;
        }
    }
    return srcset(tag.srcset);
}

// A data: picture in src that is the picture itself, not a lazy page's spacer or placeholder:
// too large to keep, or of a size no spacer has.
bool isOwnDataPicture(const HtmlPicture& picture) {
    if (picture.source != PictureSource::data) return false;
    if (picture.problem == DataProblem::tooLarge) return true;
    return picture.problem == DataProblem::none && picture.pictureSize &&
           picture.pictureSize->width >= kLeastPictureSide &&
           picture.pictureSize->height >= kLeastPictureSide;
}

// An alt text as a page shows it: entities decoded, white space run together, none around it.
Utf8Text altText(string_view raw) {
    if (raw.size() > kLongestAltText) return Utf8Text();
    std::string alt;
    for (const char c : decodedValue(raw)) {
        if (!isHtmlSpace(c)) {
            alt += c;
        } else if (!alt.empty() && alt.back() != ' ') {
            alt += ' ';
        }
    }
    if (!alt.empty() && alt.back() == ' ') alt.pop_back();
    return Utf8Text(std::move(alt));
}

HtmlPicture pictureOf(const StartTag& tag, const Page& page, std::uint64_t largest,
                      const char* block) {
    HtmlPicture picture;
    const SrcValue src = srcValueOf(tag.src ? *tag.src : string_view());
    const string_view url = src.url;
    if (holdsAsciiWordAt(url, 0, "data:")) {
        readDataUrl(url, largest, picture);
        picture.srcAt = static_cast<std::size_t>(tag.src->data() - block);
        picture.srcSize = tag.src->size();
    } else if (std::optional<Utf8Text> address = webAddressIn(url, page.address)) {
        picture.source = PictureSource::web;
        picture.address = std::move(*address);
    } else if (holdsAsciiWordAt(url, 0, "file:")) {
        picture.source = PictureSource::local;
        picture.address = Utf8Text(std::string(url));
    }
    if (!isOwnDataPicture(picture)) {
        if (std::optional<Utf8Text> offered = offeredAddress(tag, page.address)) {
            picture = HtmlPicture();
            picture.source = PictureSource::web;
            picture.address = std::move(*offered);
        }
    }
    if (tag.alt) picture.alt = altText(*tag.alt);
    if (tag.width) picture.width = attributePixels(decodedValue(*tag.width));
    if (tag.height) picture.height = attributePixels(decodedValue(*tag.height));
    if (tag.style) {
        const StyleSize style = styleSize(decodedValue(*tag.style));
        if (style.width) picture.width = *style.width;
        if (style.height) picture.height = *style.height;
    }
    return picture;
}

// Each <img> start tag of the text, in order, to `take`, at most kMostHtmlPictures of them.
template <class Take>
void eachImage(string_view text, Take take) {
    std::size_t at = 0;
    for (std::size_t images = 0; images < kMostHtmlPictures;) {
        at = text.find('<', at);
        if (at == kNone) break;
        const char next = at + 1 < text.size() ? text[at + 1] : '\0';
        if (holdsAsciiWordAt(text, at, "<!--")) {
            // "-->" from the comment's own dashes on, so that <!--> and <!---> close at once.
            const std::size_t close = text.find("-->", at + 2);
            at = close == kNone ? text.size() : close + 3;
        } else if (next == '!' || next == '?' || next == '/') {
            const std::size_t close = text.find('>', at + 1);
            at = close == kNone ? text.size() : close + 1;
        } else if (!isAsciiLetter(next)) {
            ++at;
        } else {
            const StartTag tag = readStartTag(text, at);
            at = tag.end;
            if (tag.name == "img") {
                take(tag);
                ++images;
            }
            if (holdsRawText(tag.name)) at = rawTextEnd(text, at, tag.name);
        }
    }
}

// --- The choice ----------------------------------------------------------------------------

bool mayBeItemPicture(const HtmlPicture& picture) {
    switch (picture.source) {
        case PictureSource::web:
            return true;
        case PictureSource::data:
            return picture.problem == DataProblem::tooLarge || picture.pictureSize.has_value();
        case PictureSource::local:
        case PictureSource::other:
            return false;
    }
    return false;
}

}  // namespace

std::vector<HtmlPicture> readHtmlPictures(const ByteReader& block, std::uint64_t largestPicture) {
    const string_view text = blockText(block);
    const Page page = pageOf(text);
    std::vector<HtmlPicture> pictures;
    eachImage(page.fragment, [&](const StartTag& tag) {
        pictures.push_back(pictureOf(tag, page, largestPicture, text.data()));
    });
    return pictures;
}

std::vector<Utf8Text> pictureAltTexts(const ByteReader& block) {
    std::vector<Utf8Text> alts;
    eachImage(pageOf(blockText(block)).fragment, [&alts](const StartTag& tag) {
        if (!tag.alt) return;
        Utf8Text alt = altText(*tag.alt);
        if (!alt.empty()) alts.push_back(std::move(alt));
    });
    return alts;
}

ByteBlock dataPictureBytes(const ByteReader& block, const HtmlPicture& picture,
                           std::uint64_t largestPicture) {
    if (picture.source != PictureSource::data || picture.problem != DataProblem::none) return {};
    const std::optional<ByteReader> raw = block.range(picture.srcAt, picture.srcSize);
    if (!raw) return {};
    const SrcValue src =
        srcValueOf(string_view(reinterpret_cast<const char*>(raw->data()), raw->size()));
    if (!holdsAsciiWordAt(src.url, 0, "data:")) return {};
    DataDecoder decoder(saysBase64Url(src.url), largestPicture, largestPicture);
    decoder.bytes().reserve(static_cast<std::size_t>(roomFor(src.url, largestPicture)));
    if (!decodeDataUrl(src.url, decoder) || decoder.problem() != DataProblem::none) {
        return {};
    }
    return std::move(decoder.bytes());
}

std::vector<PictureCandidate> pictureCandidates(const std::vector<HtmlPicture>& pictures) {
    std::vector<PictureCandidate> candidates;
    candidates.reserve(pictures.size());
    for (const HtmlPicture& picture : pictures) {
        PictureCandidate candidate;
        candidate.usable = mayBeItemPicture(picture);
        candidate.size = picture.pictureSize;
        candidate.declaredWidth = picture.width;
        candidate.declaredHeight = picture.height;
        candidate.ownBytes = picture.source == PictureSource::data;
        candidates.push_back(std::move(candidate));
    }
    return candidates;
}

namespace {

std::optional<std::size_t> firstBrokenDataPicture(const std::vector<HtmlPicture>& pictures) {
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].source == PictureSource::data && pictures[i].problem != DataProblem::none) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace

PictureChoice itemPicture(const std::vector<HtmlPicture>& pictures) {
    return choosePicture(pictureCandidates(pictures), OwnBytes::sameAsAddress);
}

PictureChoice droppedPicture(const std::vector<HtmlPicture>& pictures) {
    return choosePicture(pictureCandidates(pictures), OwnBytes::preferred);
}

PagePicture takePagePicture(const ByteReader& block, const std::vector<HtmlPicture>& pictures,
                            std::optional<std::size_t> at, std::uint64_t largestPicture) {
    PagePicture page;
    if (!at || *at >= pictures.size()) return page;
    const HtmlPicture& picture = pictures[*at];
    if (picture.source == PictureSource::web) {
        page.address = picture.address;
    } else if (picture.source == PictureSource::data) {
        page.bytes = dataPictureBytes(block, picture, largestPicture);
        page.problem = picture.problem == DataProblem::tooLarge ? PictureFileProblem::tooManyBytes
                       : picture.problem == DataProblem::badEncoding ? PictureFileProblem::damaged
                                                                     : PictureFileProblem::none;
    }
    return page;
}

PagePicture choosePagePicture(const ByteReader& block, PictureOfPage which,
                              std::uint64_t largestPicture) {
    const std::vector<HtmlPicture> pictures = readHtmlPictures(block, largestPicture);
    PictureChoice choice =
        which == PictureOfPage::dropped ? droppedPicture(pictures) : itemPicture(pictures);
    // A drop that brings no picture to take but a broken one says why that one is not taken.
    if (!choice.at && which == PictureOfPage::dropped) choice.at = firstBrokenDataPicture(pictures);
    PagePicture page = takePagePicture(block, pictures, choice.at, largestPicture);
    page.small = choice.small;
    return page;
}

}  // namespace cp
