// The pictures a piece of a web page names, read from its "HTML Format" block (a product card
// copied in a browser, a picture dragged out of one): the <img> elements of the block's
// fragment, what each declares of its size, and where its picture is to be had. Then the rules
// that pick, among them, the item's picture and a drop's picture. A page may hold a hundred
// data: pictures of many megabytes each: each is read only as far as its header, and only the
// one picked is decoded whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/picture/picture_notices.h"
#include "core/picture/picture_turn.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"

namespace cp {

// Where an <img> has its picture from.
enum class PictureSource {
    data,   // a data: URL: the picture's bytes are in the HTML
    web,    // an http: or https: address (core/picture/picture_address.h), for the platform to
            // download
    local,  // a file: URL, as a chat program writes its cached pictures'
            // (core/picture/chat_pictures.h)
    other,  // anything else (a relative address, javascript:, blob:, cid:, no src): never taken
};

// What became of a data: URL's bytes.
enum class DataProblem {
    none,
    badEncoding,  // its base64 is broken, or the URL has no ",": a browser shows no picture
    tooLarge,     // its bytes run past the largest picture taken: they are not kept
};

struct HtmlPicture {
    PictureSource source = PictureSource::other;
    // web: the address, its entities decoded (&amp; as &), as core/picture/picture_address.h gives
    // it. local: the file: URL, its entities decoded and the white space around it trimmed.
    Utf8Text address;
    // The width and the height the element declares in pixels: its width and height attributes,
    // or its style's width and height, which win as they do in a browser. Nothing where it
    // declares none, or declares one in other units (a percentage, auto, em).
    std::optional<std::uint32_t> width;
    std::optional<std::uint32_t> height;
    // data: the media type as the URL names it, in lower case ("image/png"; empty where it
    // names none). Its bytes, from base64 or from percent-encoding, are checked to the end but
    // kept only as far as its header: dataPictureBytes decodes them whole.
    std::string mediaType;
    DataProblem problem = DataProblem::none;
    // data: the size the bytes' header claims (core/picture/picture_header.h); nothing where the
    // tool reads none from them (SVG, a format it does not know, a header cut off).
    std::optional<PixelSize> pictureSize;
    // data: where its src attribute's value lies in the block, as written, to decode it from.
    std::size_t srcAt = 0;
    std::size_t srcSize = 0;
};

// A page names no more pictures worth a look than this; the rest of the fragment is not read.
inline constexpr std::size_t kMostHtmlPictures = 100;

// The <img> elements of the block's fragment in their order, at most kMostHtmlPictures. The
// block is UTF-8 and ends at its first zero byte. Its fragment lies between the
// <!--StartFragment--> and <!--EndFragment--> comments (white space inside them and any case
// allowed; the first start and the last end, so that such comments inside the copied page do not
// cut it short), which a program cannot count wrong; where they are missing, where
// StartFragment and EndFragment say, when they lie in order between the description and the
// block's end; else the whole HTML. Any HTML is read: attributes in any quotes or none, names
// in any case, comments, and what <script>, <style> and the like hold skipped. A data: picture
// whose bytes would pass largestPicture (the platform's largest picture file) is tooLarge.
std::vector<HtmlPicture> readHtmlPictures(const ByteReader& block, std::uint64_t largestPicture);

// The bytes of a data: picture that readHtmlPictures read from the same block with the same
// largestPicture, decoded whole; empty where it has a problem or is no data: picture.
ByteBlock dataPictureBytes(const ByteReader& block, const HtmlPicture& picture,
                           std::uint64_t largestPicture);

// A picture smaller than this either way is an icon, an emoji or a tracking pixel.
inline constexpr std::uint32_t kLeastItemPictureSide = 200;

// The place among the pictures of the item's picture, for a copied product card: of the data:
// pictures whose size the tool reads or that are too large to keep, and the web ones, the first
// whose size is at least kLeastItemPictureSide both ways (a data: picture's own size, else the
// declared one); if none is, the first that says no size, or says only one side of at least
// that; none if there is none. A broken data: picture, or one whose size the tool cannot read
// from it (an SVG icon), is passed over, as is an <img> from anywhere else.
std::optional<std::size_t> itemPicture(const std::vector<HtmlPicture>& pictures);

// The place of the first data: picture, for a picture dragged out of a browser; none if there is
// none.
std::optional<std::size_t> firstDataPicture(const std::vector<HtmlPicture>& pictures);

// A page's picture as the tool takes it: a data: picture's bytes, or why they are not to be had
// (tooLarge, or damaged for broken base64), or a web picture's address, to download it from.
struct PagePicture {
    ByteBlock bytes;
    PictureFileProblem problem = PictureFileProblem::none;
    Utf8Text address;

    // There is no picture.
    bool empty() const {
        return bytes.empty() && problem == PictureFileProblem::none && address.empty();
    }
};

// Which picture of a page the tool takes: a copied product card's item picture, or a drop's
// picture, the first data: one where there is one (a picture dragged out of a page brings its
// own bytes), else the item picture.
enum class PictureOfPage { item, dropped };

// The picture at `at` among the pictures readHtmlPictures read from block with largestPicture,
// its bytes decoded now: the only picture of the page that is; an empty one for no place, or a
// picture from anywhere else.
PagePicture takePagePicture(const ByteReader& block, const std::vector<HtmlPicture>& pictures,
                            std::optional<std::size_t> at, std::uint64_t largestPicture);

// The page's picture chosen as `which` says from the block's pictures, read with
// largestPicture: only that one's bytes are decoded.
PagePicture choosePagePicture(const ByteReader& block, PictureOfPage which,
                              std::uint64_t largestPicture);

}  // namespace cp
