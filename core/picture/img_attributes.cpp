/*
 * Turns the raw values of an <img>'s size and address attributes into numbers and whole addresses.
 * attributePixels reads a width or height attribute, and styleSize splits a style into
 * declarations, reading each width or height through stylePixels. largestInSrcset walks a srcset's
 * candidates, reading each one's descriptors through descriptorsAt, readDescriptor and
 * floatingPointNumber. It keeps the largest candidate whose URL webAddressIn can make a whole
 * picture address of.
 */
#include "core/picture/img_attributes.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/picture/picture_address.h"
#include "core/text/ascii.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// A style's width or height value: pixels ("300px", "300.5PX", "0", "300px !important"), or
// nothing for any other unit.
std::optional<std::uint32_t> stylePixels(string_view value) {
    value = asciiTrimmed(value);
    const Digits digits = digitsAt(value, 0);
    // A value must begin with a digit, so "-5px", ".5px" and "auto" give nothing.
    if (digits.end == 0) return std::nullopt;
    std::size_t end = digits.end;
    // A fraction is passed over and dropped: "300.5px" gives 300.
    if (end < value.size() && value[end] == '.') end = digitsAt(value, end + 1).end;
    if (holdsAsciiWordAt(value, end, "px")) {
        end += 2;
    } else if (digits.value != 0) {
        return std::nullopt;
    }
    end = skipAsciiSpaces(value, end);
    // After the unit come only spaces, then the end or "!": "300px !important" gives 300, "300px
    // 2px" nothing.
    if (end != value.size() && value[end] != '!') return std::nullopt;
    return static_cast<std::uint32_t>(digits.value);
}

// A srcset candidate's descriptors, as HTML's "parse a srcset attribute" reads them.
struct Descriptors {
    // Any descriptor that breaks the rules clears this, and largestInSrcset then skips the whole
    // candidate.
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
        // "1." is no number; ".5" is 0.5.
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
    // Anything left over, as in "2xx" or "1.5.2", makes it no number.
    if (at != text.size()) return std::nullopt;
    return negative ? -value : value;
}

// One descriptor into the candidate's: "800w", "2x" or "600h", each once and not both w and x.
void readDescriptor(string_view descriptor, Descriptors& read, bool& height) {
    // The descriptor is never empty: descriptorsAt's lambda only passes one longer than zero. For
    // "1.5x", last is 'x' and number "1.5".
    const char last = asciiLowered(descriptor.back());
    const string_view number = descriptor.substr(0, descriptor.size() - 1);
    // A second "w", or a "w" after an "x", falls through to invalid.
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
    at = skipAsciiSpaces(text, at);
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
            if (!isAsciiSpace(c)) {
                state = State::inDescriptor;
                // at-- makes the loop's ++at look at this character again in inDescriptor, so that
                // a "," after spaces still ends the candidate.
                begin = at--;
            }
        } else if (isAsciiSpace(c)) {
            end(at);
            state = State::afterDescriptor;
            begin = at + 1;
        } else if (c == ',') {
            end(at);
            ++at;
            // "600h" alone, or with "2x", leaves the candidate invalid.
            if (height && !read.width) read.valid = false;
            return read;
        } else if (c == '(') {
            state = State::inParens;
        }
    }
    // At the text's end the last descriptor is read, unless only spaces followed it. A descriptor
    // still inside parentheses is read with them.
    if (state != State::afterDescriptor) end(at);
    if (height && !read.width) read.valid = false;
    return read;
}

}  // namespace

std::optional<std::uint32_t> attributePixels(string_view value) {
    // Leading spaces are skipped and anything after the number is ignored, except a "%" right
    // after it. " 300px" gives 300, "50.5%" nothing, "auto" nothing.
    const std::size_t first = skipAsciiSpaces(value, 0);
    const Digits digits = digitsAt(value, first);
    if (digits.end == first) return std::nullopt;
    std::size_t end = digits.end;
    if (end < value.size() && value[end] == '.') end = digitsAt(value, end + 1).end;
    if (end < value.size() && value[end] == '%') return std::nullopt;
    return static_cast<std::uint32_t>(digits.value);
}

StyleSize styleSize(string_view style) {
    StyleSize size;
    for (std::size_t at = 0; at < style.size();) {
        // A later declaration replaces an earlier one even when it cannot be read:
        // "width:300px;width:50%" gives no width. at = end + 1 past the end ends the loop.
        const std::size_t end = std::min(style.find(';', at), style.size());
        const string_view declaration = style.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = declaration.find(':');
        if (colon == kNone) continue;
        const string_view property = asciiTrimmed(declaration.substr(0, colon));
        const string_view value = declaration.substr(colon + 1);
        if (isAsciiWord(property, "width")) size.width = stylePixels(value);
        if (isAsciiWord(property, "height")) size.height = stylePixels(value);
    }
    return size;
}
std::optional<Utf8Text> webAddressIn(string_view url, const std::optional<WebAddress>& page) {
    if (url.empty()) return std::nullopt;
    if (namesAScheme(url)) return pictureAddress(Utf8Text(std::string(url)));
    if (holdsAsciiWordAt(url, 0, "//")) {
        const bool secure = !page || page->secure;
        return pictureAddress(Utf8Text((secure ? "https:" : "http:") + std::string(url)));
    }
    // A relative URL has nothing to be resolved against without the page's address.
    if (!page) return std::nullopt;
    const std::optional<WebAddress> whole = redirectTarget(*page, url);
    if (!whole) return std::nullopt;
    return pictureAddress(Utf8Text(wholeAddress(*whole)));
}

std::optional<Utf8Text> largestInSrcset(string_view srcset, const std::optional<WebAddress>& page) {
    std::optional<Utf8Text> largest;
    Descriptors largestSays;
    std::size_t at = 0;
    // Every candidate counts toward kMostSrcsetCandidates, the skipped ones too.
    for (std::size_t read = 0; read < kMostSrcsetCandidates; ++read) {
        while (at < srcset.size() && (isAsciiSpace(srcset[at]) || srcset[at] == ',')) ++at;
        if (at >= srcset.size()) break;
        const std::size_t urlBegin = at;
        while (at < srcset.size() && !isAsciiSpace(srcset[at])) ++at;
        string_view url = srcset.substr(urlBegin, at - urlBegin);
        Descriptors says;
        // The URL is never empty here, since its first character is neither space nor comma. A URL
        // ending in "," ends its candidate with no descriptors: in "a.jpg, b.jpg 2x", "a.jpg" has
        // none.
        if (url.back() == ',') {
            while (!url.empty() && url.back() == ',') url.remove_suffix(1);
        } else {
            says = descriptorsAt(srcset, at);
        }
        if (!says.valid) continue;
        // A width beats any density, and a larger width beats a smaller one. Among densities, one
        // left unwritten counts as 1. A tie keeps the earlier candidate. For "a.jpg 2x, b.jpg
        // 800w, c.jpg 3x", b is kept.
        const bool larger =
            !largest || (says.width ? !largestSays.width || *says.width > *largestSays.width
                                    : !largestSays.width && says.density.value_or(1) >
                                                                largestSays.density.value_or(1));
        if (!larger) continue;
        // Only a candidate whose address is usable raises largestSays, so one that cannot be made
        // whole does not stop a smaller later one from being taken.
        if (std::optional<Utf8Text> address = webAddressIn(url, page)) {
            largest = std::move(address);
            largestSays = says;
        }
    }
    return largest;
}

}  // namespace cp
