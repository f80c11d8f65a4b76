// The pictures of an "HTML Format" block read from any bytes, and from blocks built of the
// input's pictures. From any bytes: no more pictures than the cap; a web picture's address is
// one the address rule takes as it is; a data: picture gives bytes, decoded when chosen, only
// where it has no problem, never more than the largest taken, with the size their header claims
// as read from its first bytes; a picture from elsewhere keeps nothing; an alt text is short and
// its white space run together, and the alt texts read alone are the pictures'; the item's
// picture is the first large, else unsaid, else small one, never a spacer, and the drop's the
// same, its own bytes preferred among those alike. From a built block, each picture comes back:
// its address with its entities decoded, without its scheme or relative made whole against the
// page the block names or none, the one a lazy attribute or a srcset's widest candidate offers
// over a src that is no picture of its own; its data: bytes from base64 (broken over lines) or
// from percent-encoding, or too large, its declared size and alt text, in whatever quotes, among
// comments and scripts that hold other <img> elements, with the fragment's offsets right or -1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/html_pictures.h"
#include "core/picture/picture_address.h"
#include "core/picture/picture_header.h"
#include "core/text/ascii.h"
#include "core/text/base64.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/support/html_format.h"

namespace {

using namespace cp;
using fuzz::InputBytes;
using fuzz::require;

// Small, so that pictures too large to keep come up often.
constexpr std::uint64_t kLargest = 48;

// How a picture stands for the one rule, written from it: never (not usable, or smaller than a
// spacer's least side either way), small, unsaid or large; a data: picture by its own size, else
// by what it declares.
enum Standing { kLarge, kUnsaid, kSmall, kNever };

Standing standingOf(const HtmlPicture& p) {
    const bool usable = p.source == PictureSource::web ||
                        (p.source == PictureSource::data &&
                         (p.problem == DataProblem::tooLarge || p.pictureSize.has_value()));
    if (!usable) return kNever;
    std::optional<std::uint32_t> width = p.width, height = p.height;
    if (p.pictureSize) width = p.pictureSize->width, height = p.pictureSize->height;
    const auto under = [](const std::optional<std::uint32_t>& side, std::uint32_t least) {
        return side && *side < least;
    };
    if (under(width, kLeastPictureSide) || under(height, kLeastPictureSide)) return kNever;
    if (under(width, kLeastItemPictureSide) || under(height, kLeastItemPictureSide)) return kSmall;
    return width && height ? kLarge : kUnsaid;
}

void checkChoices(const std::vector<HtmlPicture>& pictures) {
    const PictureChoice item = itemPicture(pictures);
    const PictureChoice dropped = droppedPicture(pictures);
    for (const Standing standing : {kLarge, kUnsaid, kSmall}) {
        std::optional<std::size_t> first, firstInside;
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            if (standingOf(pictures[i]) != standing) continue;
            if (!first) first = i;
            if (!firstInside && pictures[i].source == PictureSource::data) firstInside = i;
        }
        if (!first) continue;
        require(item.at == first && item.small == (standing == kSmall),
                "the item's picture is not the first large, else unsaid, else small one");
        require(dropped.at == (firstInside ? firstInside : first) && dropped.small == item.small,
                "the drop's picture is not the item's, its own bytes preferred among those alike");
        return;
    }
    require(!item.at && !dropped.at && !item.small && !dropped.small,
            "a picture chosen where none may be taken: a spacer, or one from elsewhere");
}

// An alt text as a page shows it: no longer than kept, white space one space and none around.
void checkAlt(const Utf8Text& alt) {
    const std::string& text = alt.bytes();
    require(text.size() <= kLongestAltText, "an alt text longer than kept");
    require(text.empty() || (text.front() != ' ' && text.back() != ' '),
            "an alt text with white space around it");
    require(
        text.find_first_of("\t\n\r\f") == std::string::npos && text.find("  ") == std::string::npos,
        "an alt text's white space not run together");
}

// The pictures read, with each data: picture's bytes decoded whole, as the one chosen is.
struct Read {
    std::vector<HtmlPicture> pictures;
    std::vector<ByteBlock> bytes;
};

Read check(const std::string& block) {
    const ByteReader reader(reinterpret_cast<const unsigned char*>(block.data()), block.size());
    Read read;
    read.pictures = readHtmlPictures(reader, kLargest);
    const std::vector<HtmlPicture>& pictures = read.pictures;
    require(pictures.size() <= kMostHtmlPictures, "more pictures than the cap");
    std::vector<Utf8Text> alts;
    for (const HtmlPicture& p : pictures) {
        checkAlt(p.alt);
        if (!p.alt.empty()) alts.push_back(p.alt);
        read.bytes.push_back(dataPictureBytes(reader, p, kLargest));
        const ByteBlock& bytes = read.bytes.back();
        if (p.source == PictureSource::web) {
            const std::optional<Utf8Text> address = pictureAddress(p.address);
            require(address && *address == p.address, "a web picture's address is no address");
        } else if (p.source == PictureSource::local) {
            require(holdsAsciiWordAt(p.address.bytes(), 0, "file:"),
                    "a local picture's address is no file: URL");
        } else {
            require(p.address.empty(), "an address kept for a picture not from the web or a file");
        }
        if (p.source != PictureSource::data) {
            require(bytes.empty() && p.mediaType.empty() && !p.pictureSize &&
                        p.problem == DataProblem::none,
                    "bytes kept for a picture not inside the HTML");
            continue;
        }
        require(p.problem == DataProblem::none || (bytes.empty() && !p.pictureSize),
                "bytes given for a data: picture with a problem");
        require(bytes.size() <= kLargest, "a data: picture larger than the largest taken");
        if (p.problem == DataProblem::none) {
            const std::optional<PixelSize> claimed =
                readPictureClaims(bytes.data(), bytes.size()).size;
            require(claimed.has_value() == p.pictureSize.has_value() &&
                        (!claimed || (claimed->width == p.pictureSize->width &&
                                      claimed->height == p.pictureSize->height)),
                    "a data: picture's size is not the one its header claims");
        }
    }
    require(pictureAltTexts(reader) == alts, "the alt texts are not those of the pictures read");
    checkChoices(pictures);
    return read;
}

// One picture the input chooses, written into the fragment, and what must come back of it.
struct Built {
    std::string element;
    PictureSource source = PictureSource::other;
    std::string address;
    ByteBlock bytes;
    DataProblem problem = DataProblem::none;
    std::optional<std::uint32_t> width, height;
    std::string alt;
};

std::string quoted(const std::string& value, std::uint32_t style) {
    if (style % 3 == 0) return "\"" + value + "\"";
    if (style % 3 == 1) return "'" + value + "'";
    return value;  // the values written here unquoted hold no space, quote or ">"
}

std::string percentEncoded(const ByteBlock& bytes) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (const unsigned char byte : bytes) out += {'%', kHex[byte >> 4], kHex[byte & 15]};
    return out;
}

// The page a block is copied from, as its SourceURL line names it, and what its pictures'
// addresses are made whole with.
struct SourcePage {
    const char* sourceUrl;  // "" for none
    const char* scheme;     // of an address without its own
    const char* folder;     // of a relative address; "" where none is made whole
};

const SourcePage kPages[] = {
    {"", "https:", ""},
    {"https://shop.example.cn/item/view.htm?id=1#top", "https:", "https://shop.example.cn/item/"},
    {"http://shop.example.cn/item/", "http:", "http://shop.example.cn/item/"},
    {"file:///C:/page.html", "https:", ""},
};

// Whether a data: picture in src is the picture itself, over any address a lazy page keeps:
// too large to keep, or of a size no spacer has.
bool isOwnPicture(const Built& b) {
    if (b.problem == DataProblem::tooLarge) return true;
    const std::optional<PixelSize> size = readPictureClaims(b.bytes.data(), b.bytes.size()).size;
    return size && size->width >= kLeastPictureSide && size->height >= kLeastPictureSide;
}

// The address a lazy page keeps, or a srcset offers, written as the input says, and the
// address that must come back of it.
struct Offered {
    std::string attributes;
    std::string address;
};

Offered offeredAddress(InputBytes& in, std::size_t place, const SourcePage& page) {
    const std::uint32_t shape = in.next();
    const std::string host = "lazy" + std::to_string(in.next()) + ".example.cn";
    const std::string path = "/" + std::to_string(place) + ".jpg";
    Offered offered;
    if (shape % 3 == 0) {
        const char* name = kLazySrcAttributes[in.next() % (sizeof kLazySrcAttributes /
                                                           sizeof *kLazySrcAttributes)];
        offered.attributes = std::string(name) + "=" + quoted("//" + host + path, shape >> 2);
        offered.address = page.scheme + ("//" + host + path);
    } else {
        // Candidates of widths the input gives: the widest, the first of equals, comes back.
        std::string srcset;
        std::uint32_t widest = 0;
        for (std::uint32_t i = 0, count = 1 + in.next() % 4; i < count; ++i) {
            const std::uint32_t width = 1 + in.next();
            const std::string address = "https://" + host + "/" + std::to_string(i) + path;
            srcset += (i ? ", " : "") + address + " " + std::to_string(width) + "w";
            if (width > widest) widest = width, offered.address = address;
        }
        offered.attributes =
            std::string(shape % 3 == 1 ? "srcset" : "data-srcset") + "=\"" + srcset + "\"";
    }
    return offered;
}

Built builtPicture(InputBytes& in, std::size_t place, const SourcePage& page) {
    Built b;
    const std::uint32_t shape = in.next();
    std::string src;
    if (shape % 4 == 0) {
        b.source = PictureSource::data;
        b.bytes.resize(in.next() % 64);
        for (unsigned char& byte : b.bytes) byte = static_cast<unsigned char>(in.next());
        if (shape & 8) {
            appendBase64(src, b.bytes.data(), b.bytes.size());
            src.insert(src.size() / 2, shape & 16 ? "&#13;&#10;" : "%20");
            src = "data:image/png;base64," + src;
        } else {
            src = "data:image/x-any," + percentEncoded(b.bytes);
        }
        if (b.bytes.size() > kLargest) {
            b.problem = DataProblem::tooLarge;
            b.bytes.clear();
        }
    } else if (shape % 4 == 1) {
        b.source = PictureSource::web;
        const std::string at =
            "img" + std::to_string(in.next()) + ".example.cn/a.jpg?p=" + std::to_string(place);
        const std::string id = std::to_string(in.next());
        const bool schemeless = shape & 8;
        b.address = (schemeless ? page.scheme : "https:") + ("//" + at + "&id=" + id);
        src = (schemeless ? "//" : "https://") + at + "&amp;id=" + id;
    } else if (shape % 4 == 2) {
        src = "images/" + std::to_string(place) + ".png";
        if (*page.folder) {
            b.source = PictureSource::web;
            b.address = page.folder + src;
        }
    } else {
        src = "javascript:void(" + std::to_string(place) + ")";
    }
    b.element = "<img " + std::string(shape & 32 ? "SRC" : "src") + "=" + quoted(src, shape >> 6);
    if (in.next() & 1) {
        const Offered offered = offeredAddress(in, place, page);
        b.element += " " + offered.attributes;
        if (b.source != PictureSource::data || !isOwnPicture(b)) {
            Built lazy;
            lazy.element = std::move(b.element);
            lazy.source = PictureSource::web;
            lazy.address = offered.address;
            b = std::move(lazy);
        }
    }
    if (in.next() & 1) {
        b.width = in.next() * 3;
        b.element += " width=" + quoted(std::to_string(*b.width), in.next());
    }
    if (in.next() & 1) {
        b.height = in.next() * 3;
        b.element += " style=" + quoted("height:" + std::to_string(*b.height) + "px", 0);
    }
    if (in.next() & 1) {
        const std::uint32_t words = in.next();
        b.alt = "  \xE4\xB8\xBB\xE5\x9B\xBE" + std::to_string(words) + " \n&amp; ";
        b.element += " alt=" + quoted(b.alt, 0);
        b.alt = "\xE4\xB8\xBB\xE5\x9B\xBE" + std::to_string(words) + " &";
    }
    b.element += ">";
    return b;
}

// What the fragment may hold between pictures, none of it a picture.
const char* const kNoise[] = {
    "<!-- <img src=\"https://x.cn/commented.jpg\"> -->",
    "<script>document.write('<img src=https://x.cn/s.jpg>')</script>",
    "<p class=a>1 < 2 &amp; 3</p>",
    "<style>img{width:1px}</style>",
    "",
};

void checkBuilt(InputBytes& in) {
    const std::uint32_t shape = in.next();
    std::vector<Built> built(1 + shape % 5);
    const SourcePage& page = kPages[(shape >> 4) % (sizeof kPages / sizeof *kPages)];
    std::string fragment;
    for (std::size_t i = 0; i < built.size(); ++i) {
        fragment += kNoise[in.next() % (sizeof kNoise / sizeof *kNoise)];
        built[i] = builtPicture(in, i, page);
        fragment += built[i].element;
    }
    std::string block =
        test::browserHtmlBlock(fragment, "<img src=https://x.cn/logo.png>", "", page.sourceUrl);
    if (shape & 8) {  // the offsets -1: the comments tell the fragment
        for (const char* name : {"StartFragment:", "EndFragment:"}) {
            const std::size_t at = block.find(name) + std::char_traits<char>::length(name);
            block.replace(at, 10, "-1");
        }
    }
    const Read read = check(block);
    const std::vector<HtmlPicture>& pictures = read.pictures;
    require(pictures.size() == built.size(), "a built picture lost, or one made up");
    for (std::size_t i = 0; i < built.size(); ++i) {
        const HtmlPicture& p = pictures[i];
        const Built& b = built[i];
        require(p.source == b.source && p.address.bytes() == b.address,
                "a built picture's source or address does not come back");
        require(read.bytes[i] == b.bytes && p.problem == b.problem,
                "a built data: picture's bytes do not come back");
        require(p.width == b.width && p.height == b.height,
                "a built picture's declared size does not come back");
        require(p.alt.bytes() == b.alt, "a built picture's alt text does not come back");
    }
}

// A picture of realistic size, its header first and up to 640 KiB after it (past the part that
// is read to choose), its base64 broken where the input says: its size comes from the header,
// a break anywhere is seen, and its bytes come back whole.
void checkLargeBuilt(InputBytes& in) {
    const auto twoBytes = [&in] { return in.next() << 8 | in.next(); };
    const std::uint32_t width = 1 + twoBytes() % 5000;
    const std::uint32_t height = 1 + twoBytes() % 5000;
    ByteBlock png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (const std::uint32_t side : {width, height}) {
        for (const int shift : {24, 16, 8, 0})
            png.push_back(static_cast<unsigned char>(side >> shift));
    }
    png.insert(png.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    const std::size_t after = std::size_t{twoBytes() % 641} << 10;
    const unsigned char fill = static_cast<unsigned char>(in.next());
    png.insert(png.end(), after, fill);
    std::string base64;
    appendBase64(base64, png.data(), png.size());
    const std::uint32_t breakAt = twoBytes() << 8 | in.next();
    const bool broken = breakAt % 4 == 0;
    if (broken) base64[breakAt % base64.size()] = '*';
    const std::string block =
        test::browserHtmlBlock("<img src=\"data:image/png;base64," + base64 + "\">");
    const ByteReader reader(reinterpret_cast<const unsigned char*>(block.data()), block.size());
    constexpr std::uint64_t kLargestFile = 512ull << 20;
    const std::vector<HtmlPicture> pictures = readHtmlPictures(reader, kLargestFile);
    require(pictures.size() == 1, "a large data: picture lost");
    const HtmlPicture& p = pictures[0];
    require((p.problem == DataProblem::badEncoding) == broken,
            "a large data: picture's broken base64 not seen, or seen where it is whole");
    if (broken) return;
    require(p.pictureSize && p.pictureSize->width == width && p.pictureSize->height == height,
            "a large data: picture's size is not its header's");
    require(dataPictureBytes(reader, p, kLargestFile) == png,
            "a large data: picture's bytes do not come back whole");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string(reinterpret_cast<const char*>(data), size));
    InputBytes in(data, size);
    checkBuilt(in);
    checkLargeBuilt(in);
    return 0;
}
