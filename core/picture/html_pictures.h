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

#include "core/picture/html_tags.h"
#include "core/picture/img_attributes.h"
#include "core/picture/picture_choice.h"
#include "core/picture/picture_notices.h"
#include "core/picture/picture_turn.h"
#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "core/text/data_address.h"
#include "core/text/encodings.h"

namespace cp {

// Where an <img> has its picture from.
enum class PictureSource {
    data,   // a data: URL: the picture's bytes are in the HTML
    web,    // an http: or https: address (core/picture/picture_address.h), for the platform to
            // download
    local,  // a file: URL, as a chat program writes its cached pictures'
            // (core/picture/chat_pictures.h)
    other,  // anything else (a relative address with no page to resolve it against,
            // javascript:, blob:, cid:, no src): never taken
};

struct HtmlPicture {
    PictureSource source = PictureSource::other;
    // web: the address, its entities decoded (&amp; as &), as core/picture/picture_address.h gives
    // it. An address without its scheme ("//host/path") or relative is made whole against the
    // page's own address (the block's SourceURL line), one without its scheme with https: where
    // the block names none. A lazy page keeps the picture's address out of src until it is
    // shown, src holding a spacer meanwhile: the first web address of data-srcset, the lazy
    // attributes (kLazySrcAttributes) in their order, then srcset, is taken over src, unless
    // src is a data: picture whose own size is no spacer's (kLeastPictureSide). Of a srcset,
    // the largest candidate: by its width descriptor, else its density.
    // local: the file: URL, its entities decoded and the white space around it trimmed.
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
    // Its alt text, its entities decoded, runs of white space one space and none around it;
    // empty where it has none or one longer than kLongestAltText.
    Utf8Text alt;
};

// An alt text longer than this, as written, is no title: it is not kept.
inline constexpr std::size_t kLongestAltText = 512;

// A page names no more pictures worth a look than this; the rest of the fragment is not read.
inline constexpr std::size_t kMostHtmlPictures = 100;

// The <img> elements of the block's fragment in their order, at most kMostHtmlPictures. The
// block is UTF-8 and ends at its first zero byte. Its fragment lies between the
// <!--StartFragment--> and <!--EndFragment--> comments (white space inside them and any case
// allowed; the first start and the last end, so that such comments inside the copied page do not
// cut it short), which a program cannot count wrong; where they are missing, where
// StartFragment and EndFragment say, when they lie in order between the description and the
// block's end; else the whole HTML. The description's SourceURL line names the page the block
// was copied from, where it is an http: or https: address. Any HTML is read: attributes in any
// quotes or none, names in any case, comments, and what <script>, <style> and the like hold
// skipped. A data: picture whose bytes would pass largestPicture (the platform's largest picture
// file) is tooLarge.
std::vector<HtmlPicture> readHtmlPictures(const ByteReader& block, std::uint64_t largestPicture);

// The alt texts of the block's <img> elements, as readHtmlPictures reads them, in their order,
// the empty ones left out: the words a page shows in place of a picture, which its copied text
// carries as lines of their own. No data: URL is decoded.
std::vector<Utf8Text> pictureAltTexts(const ByteReader& block);

// The bytes of a data: picture that readHtmlPictures read from the same block with the same
// largestPicture, decoded whole; empty where it has a problem or is no data: picture.
ByteBlock dataPictureBytes(const ByteReader& block, const HtmlPicture& picture,
                           std::uint64_t largestPicture);

// The candidates of the one rule that picks a picture (core/picture/picture_choice.h), one for
// each picture in their order: a web picture and a data: picture whose size the tool reads or
// that is too large to keep (so that the user hears it is) are usable, a data: picture's bytes
// its own; a broken data: picture, one whose size the tool cannot read from it (an SVG icon),
// and an <img> from anywhere else are not.
std::vector<PictureCandidate> pictureCandidates(const std::vector<HtmlPicture>& pictures);

// The item's picture of a copied product card, by the one rule.
PictureChoice itemPicture(const std::vector<HtmlPicture>& pictures);

// A drop's picture: the one rule, a picture's own bytes preferred among those that stand alike
// (a picture dragged out of a page brings them), so that a spacer GIF inside the HTML never wins
// over the picture dragged.
PictureChoice droppedPicture(const std::vector<HtmlPicture>& pictures);

// A page's picture as the tool takes it: a data: picture's bytes, or why they are not to be had
// (tooManyBytes, or damaged for broken base64), or a web picture's address, to download it from.
struct PagePicture {
    ByteBlock bytes;
    PictureFileProblem problem = PictureFileProblem::none;
    Utf8Text address;
    // No picture of the page reaches kLeastItemPictureSide both ways, and this one says it is
    // smaller: the window says so.
    bool small = false;

    // There is no picture.
    bool empty() const {
        return bytes.empty() && problem == PictureFileProblem::none && address.empty();
    }
};

// Which picture of a page the tool takes: a copied product card's item picture, or a drop's
// picture (droppedPicture).
enum class PictureOfPage { item, dropped };

// The picture at `at` among the pictures readHtmlPictures read from block with largestPicture,
// its bytes decoded now: the only picture of the page that is; an empty one for no place, or a
// picture from anywhere else.
PagePicture takePagePicture(const ByteReader& block, const std::vector<HtmlPicture>& pictures,
                            std::optional<std::size_t> at, std::uint64_t largestPicture);

// The page's picture chosen as `which` says from the block's pictures, read with
// largestPicture, and whether it is small: only that one's bytes are decoded. A drop with no
// picture to take but a broken or too large data: one gives that one's problem, so that the user
// hears why its picture is not taken.
PagePicture choosePagePicture(const ByteReader& block, PictureOfPage which,
                              std::uint64_t largestPicture);

}  // namespace cp
