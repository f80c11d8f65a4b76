#include "core/picture/html_pictures.h"

#include <string_view>
#include <utility>

#include "core/picture/html_format_block.h"
#include "core/picture/picture_header.h"
#include "core/text/ascii.h"

namespace cp {
namespace {

using std::string_view;
constexpr std::size_t kNone = string_view::npos;

// --- The pictures --------------------------------------------------------------------------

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
        value.url = asciiTrimmed(raw);
    } else {
        value.decoded = decodedValue(raw);
        value.url = asciiTrimmed(value.decoded);
    }
    return value;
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
        if (!isAsciiSpace(c)) {
            alt += c;
        } else if (!alt.empty() && alt.back() != ' ') {
            alt += ' ';
        }
    }
    if (!alt.empty() && alt.back() == ' ') alt.pop_back();
    return Utf8Text(std::move(alt));
}

HtmlPicture pictureOf(const StartTag& tag, const HtmlPage& page, std::uint64_t largest,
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
    const string_view text = htmlBlockText(block);
    const HtmlPage page = htmlPageOf(text);
    std::vector<HtmlPicture> pictures;
    eachImage(page.fragment, kMostHtmlPictures, [&](const StartTag& tag) {
        pictures.push_back(pictureOf(tag, page, largestPicture, text.data()));
    });
    return pictures;
}

std::vector<Utf8Text> pictureAltTexts(const ByteReader& block) {
    std::vector<Utf8Text> alts;
    eachImage(htmlPageOf(htmlBlockText(block)).fragment, kMostHtmlPictures,
              [&alts](const StartTag& tag) {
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
        candidates.push_back(candidate);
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
