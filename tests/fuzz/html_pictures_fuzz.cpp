// The pictures of an "HTML Format" block read from any bytes, and from blocks built of the
// input's pictures. From any bytes: no more pictures than the cap; a web picture's address is
// one the address rule takes as it is; a data: picture gives bytes, decoded when chosen, only
// where it has no problem, never more than the largest taken, with the size their header claims
// as read from its first bytes; a picture from
// elsewhere keeps nothing; the item's picture and the drop's are pictures that the rules allow,
// no earlier one preferred by them. From a built block, each picture comes back: its address
// with its entities decoded, its data: bytes from base64 (broken over lines) or from
// percent-encoding, or too large, its declared size, in whatever quotes, among comments and
// scripts that hold other <img> elements, with the fragment's offsets right or -1.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/message/html_clipboard.h"
#include "core/picture/html_pictures.h"
#include "core/picture/picture_address.h"
#include "core/picture/picture_header.h"
#include "core/text/ascii.h"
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

bool large(const std::optional<std::uint32_t>& side) {
    return side && *side >= kLeastItemPictureSide;
}

// Whether the item's rule may take the picture, and how its size says it: 1 large, 0 unsaid,
// -1 small. Written from the rule: a data: picture by its own size, else by what it declares.
bool mayBeItem(const HtmlPicture& p) {
    return p.source == PictureSource::web ||
           (p.source == PictureSource::data &&
            (p.problem == DataProblem::tooLarge || p.pictureSize.has_value()));
}

int sizeSaid(const HtmlPicture& p) {
    std::optional<std::uint32_t> width = p.width, height = p.height;
    if (p.pictureSize) width = p.pictureSize->width, height = p.pictureSize->height;
    if ((width && !large(width)) || (height && !large(height))) return -1;
    return width && height ? 1 : 0;
}

void checkChoices(const std::vector<HtmlPicture>& pictures) {
    const std::optional<std::size_t> item = itemPicture(pictures);
    std::optional<std::size_t> firstLarge, firstUnsaid;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!mayBeItem(pictures[i])) continue;
        const int said = sizeSaid(pictures[i]);
        if (said == 1 && !firstLarge) firstLarge = i;
        if (said == 0 && !firstUnsaid) firstUnsaid = i;
    }
    require(item == (firstLarge ? firstLarge : firstUnsaid),
            "the item's picture is not the first large one, else the first saying no size");
    const std::optional<std::size_t> dropped = firstDataPicture(pictures);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (pictures[i].source != PictureSource::data) continue;
        require(dropped == i, "the drop's picture is not the first data: picture");
        return;
    }
    require(!dropped, "a drop's picture where no data: picture is");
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
    for (const HtmlPicture& p : pictures) {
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

Built builtPicture(InputBytes& in, std::size_t place) {
    Built b;
    const std::uint32_t shape = in.next();
    std::string src;
    if (shape % 3 == 0) {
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
    } else if (shape % 3 == 1) {
        b.source = PictureSource::web;
        const std::string page = "https://img" + std::to_string(in.next()) +
                                 ".example.cn/a.jpg?p=" + std::to_string(place);
        const std::string id = std::to_string(in.next());
        b.address = page + "&id=" + id;
        src = page + "&amp;id=" + id;
    } else {
        src = "images/" + std::to_string(place) + ".png";
    }
    b.element = "<img " + std::string(shape & 32 ? "SRC" : "src") + "=" + quoted(src, shape >> 6);
    if (in.next() & 1) {
        b.width = in.next() * 3;
        b.element += " width=" + quoted(std::to_string(*b.width), in.next());
    }
    if (in.next() & 1) {
        b.height = in.next() * 3;
        b.element += " style=" + quoted("height:" + std::to_string(*b.height) + "px", 0);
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
    std::string fragment;
    for (std::size_t i = 0; i < built.size(); ++i) {
        fragment += kNoise[in.next() % (sizeof kNoise / sizeof *kNoise)];
        built[i] = builtPicture(in, i);
        fragment += built[i].element;
    }
    std::string block = test::browserHtmlBlock(fragment, "<img src=https://x.cn/logo.png>");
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
