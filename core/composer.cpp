/*
 * Builds a message from the form's fields in a fixed order (picture path, title, prices, links,
 * copy text), growing the body and the preview side by side, then wraps the body and picture path
 * into the rich-edit document. A refused link or an empty message raises a notice and gives an
 * empty ComposedMessage. The templates are compiled here for Gbk and Utf8.
 */
#include "core/composer.h"

#include "core/hints.h"
#include "core/link_rules.h"
#include "core/literals.h"

namespace cp {
namespace {

// Room for every field and the fixed words around them, so the body grows only once.
std::size_t bodySizeHint(const ComposerInput& in) {
    // The 128 bytes for fixed words are an estimate: the reserve only saves regrowth, and a longer
    // body still grows.
    constexpr std::size_t kFixedWords = 128;
    return in.title.size() + in.originalPrice.size() + in.couponPrice.size() +
           in.couponLink.size() + in.orderLink.size() + in.comboLink.size() + in.copyText.size() +
           kFixedWords;
}

}  // namespace

template <class Encoding>
std::string richEditDocument(const std::string& picturePath, const std::string& body) {
    using L = Literals<Encoding>;
    std::string document;
    // One reserve covering the header, both elements, the path, the body and the closing tag,
    // taken from the sizeof of each literal.
    document.reserve(sizeof L::kRichHeader + sizeof L::kImageElementOpen + picturePath.size() +
                     sizeof L::kImageElementClose + sizeof L::kTextElementOpen + body.size() +
                     sizeof L::kTextElementClose + sizeof L::kRichClose);
    document.append(L::kRichHeader);
    if (!picturePath.empty()) {
        document.append(L::kImageElementOpen).append(picturePath).append(L::kImageElementClose);
    }
    if (!body.empty()) {
        // A "]]>" inside the body would end the CDATA section early and let the rest be read
        // as markup; split across two sections, any reader joins it back.
        document.append(L::kTextElementOpen);
        // Matched as bytes, not characters: the CDATA end is markup, so its bytes count wherever
        // they fall.
        appendReplacingBytes(document, body, L::kCdataEnd, L::kCdataEndSplit);
        document.append(L::kTextElementClose);
    }
    document.append(L::kRichClose);
    return document;
}

template <class Encoding>
std::string stagingImagePath(const std::string& runDirectory) {
    return concatText(runDirectory, Literals<Encoding>::kStagingFileSuffix);
}

template <class Encoding>
ComposedMessage composeMessage(const ComposerInput& input, const std::string& runDirectory,
                               PreviewSink& preview, NoticeBox& notice) {
    using L = Literals<Encoding>;
    // Cleared first, so the preview shows only this call, including the part built before a
    // refusal.
    preview.clear();
    ComposedMessage out;
    // The text element's content; each field adds to it and to the preview.
    std::string& body = out.body;
    body.reserve(bodySizeHint(input));
    auto addToBody = [&body](const std::string& a, const std::string& b,
                             const std::string& c = std::string()) {
        body.append(a).append(b).append(c);
    };

    if (input.hasPicture) {
        out.picturePath = stagingImagePath<Encoding>(runDirectory);
        preview.append(concatText(out.picturePath, L::kLineEnd));
    }
    if (!isEmpty(input.title)) {
        // In the body the title starts with a line end; in the preview it ends with one.
        addToBody(L::kLineEnd, input.title);
        preview.append(concatText(input.title, L::kLineEnd));
    }
    if (!isEmpty(input.originalPrice)) {
        addToBody(L::kLineEnd, concatText(L::kOriginalPriceWord, input.originalPrice),
                  L::kCurrencyWord);
        preview.append(concatText(L::kOriginalPriceWord, input.originalPrice, L::kCurrencyWord));
    }
    if (!isEmpty(input.couponPrice)) {
        // No line end before it: in both body and preview the coupon price follows the original
        // price on the same line.
        addToBody(L::kCouponPriceWord, input.couponPrice, L::kCurrencyWord);
        preview.append(
            concatText(L::kCouponPriceWord, input.couponPrice, L::kCurrencyWord, L::kLineEnd));
    }
    // Separate links win; the combo link is reached only when usesSeparateLinks says no, and goes
    // in unchecked.
    if (usesSeparateLinks(input.couponLink, input.orderLink, input.comboLink)) {
        const CouponLinkResult coupon = normaliseCouponLink<Encoding>(input.couponLink);
        if (!coupon.ok) {
            notice.show(L::kBadCouponLink, L::kErrorTitle);
            return ComposedMessage();
        }
        addToBody(L::kLineEnd, L::kCouponWord, coupon.link);
        preview.append(concatText(L::kCouponWord, coupon.link, L::kLineEnd));

        // The check runs on the canonical form, and that form is what is sent.
        const std::string order = canonicaliseOrderLink<Encoding>(input.orderLink);
        if (!isAcceptedOrderLink<Encoding>(order)) {
            notice.show(L::kBadOrderLink, L::kErrorTitle);
            return ComposedMessage();
        }
        addToBody(L::kLineEnd, L::kOrderWord, order);
        preview.append(concatText(L::kOrderWord, order, L::kLineEnd));
    } else if (usesComboLink(input.couponLink, input.orderLink, input.comboLink)) {
        addToBody(L::kLineEnd, L::kComboWord, input.comboLink);
        preview.append(concatText(L::kComboWord, input.comboLink, L::kLineEnd));
    }
    if (!isEmpty(input.copyText)) {
        // The separator gets a line of its own before the copy text; in the preview nothing
        // follows the copy text.
        addToBody(L::kLineEnd, L::kSeparator);
        preview.append(concatText(L::kSeparator, L::kLineEnd));
        addToBody(L::kLineEnd, input.copyText);
        preview.append(input.copyText);
    }

    // A picture alone is enough: its element makes a document even with an empty body.
    if (!input.hasPicture && isEmpty(body)) {
        notice.show(L::kNothingToSend, L::kNothingToSendTitle);
        return ComposedMessage();
    }
    out.document = richEditDocument<Encoding>(out.picturePath, body);
    return out;
}

AnsiText composeMessage(const ComposerInput& input, const AnsiText& runDirectory,
                        PreviewSink& preview, NoticeBox& notice) {
    // Only the document is kept; after a refusal it is empty, since refusals return
    // ComposedMessage().
    return composeMessage<Gbk>(input, runDirectory, preview, notice).document;
}

// The templates are defined in this file, so other files can link only against these two
// encodings.
template std::string richEditDocument<Gbk>(const std::string&, const std::string&);
template std::string richEditDocument<Utf8>(const std::string&, const std::string&);
template std::string stagingImagePath<Gbk>(const std::string&);
template std::string stagingImagePath<Utf8>(const std::string&);
template ComposedMessage composeMessage<Gbk>(const ComposerInput&, const std::string&, PreviewSink&,
                                             NoticeBox&);
template ComposedMessage composeMessage<Utf8>(const ComposerInput&, const std::string&,
                                              PreviewSink&, NoticeBox&);

}  // namespace cp
