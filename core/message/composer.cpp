/*
 * Builds one message from the form in a single pass. Each filled field adds its words both to the
 * body, which becomes the rich-edit document's text element, and to the preview. The link lines
 * follow whichever way the hint rules recognise, and coupon and order links are checked and
 * rewritten first. A bad link, or a form with neither picture nor text, shows a notice and returns
 * an empty message. A GBK overload returns just the document, and both encodings are instantiated
 * here.
 */
#include "core/message/composer.h"

#include <string>
#include <utility>

#include "core/message/hints.h"
#include "core/message/link_rules.h"
#include "core/text/literals.h"
#include "core/text/text_primitives.h"

namespace cp {
namespace {

// Room for every field and the fixed words around them, so the body grows only once.
template <class Encoding>
std::size_t bodySizeHint(const ComposerInput<Encoding>& in) {
    // A rough allowance for the fixed words and line ends. A short guess only costs a
    // reallocation.
    constexpr std::size_t kFixedWords = 128;
    return in.title.size() + in.originalPrice.size() + in.couponPrice.size() +
           in.couponLink.size() + in.orderLink.size() + in.comboLink.size() + in.copyText.size() +
           kFixedWords;
}

}  // namespace

template <class Encoding>
Text<Encoding> richEditDocument(const Text<Encoding>& picturePath, const Text<Encoding>& body) {
    using L = Literals<Encoding>;
    // Markup and texts of one encoding, joined as bytes.
    std::string document;
    // Exact for every piece but the body, which grows by twelve bytes for each "]]>" that is
    // split.
    document.reserve(L::kRichHeader.size() + L::kImageElementOpen.size() + picturePath.size() +
                     L::kImageElementClose.size() + L::kTextElementOpen.size() + body.size() +
                     L::kTextElementClose.size() + L::kRichClose.size());
    document.append(L::kRichHeader.bytes());
    if (!picturePath.empty()) {
        document.append(L::kImageElementOpen.bytes())
            .append(picturePath.bytes())
            .append(L::kImageElementClose.bytes());
    }
    if (!body.empty()) {
        // A "]]>" inside the body would end the CDATA section early and let the rest be read
        // as markup; split across two sections, any reader joins it back.
        document.append(L::kTextElementOpen.bytes());
        appendReplacingBytes(document, body.bytes(), L::kCdataEnd.bytes(),
                             L::kCdataEndSplit.bytes());
        document.append(L::kTextElementClose.bytes());
    }
    document.append(L::kRichClose.bytes());
    return Text<Encoding>(std::move(document));
}

template <class Encoding>
Text<Encoding> stagingImagePath(const Text<Encoding>& runDirectory) {
    return concatText(runDirectory, Literals<Encoding>::kStagingFileSuffix);
}

template <class Encoding>
ComposedMessage<Encoding> composeMessage(const ComposerInput<Encoding>& input,
                                         const Text<Encoding>& runDirectory,
                                         PreviewSink<Encoding>& preview,
                                         NoticeBox<Encoding>& notice) {
    using L = Literals<Encoding>;
    using T = Text<Encoding>;
    // Cleared first because a sink such as CollectedPreview keeps what earlier calls appended.
    preview.clear();
    ComposedMessage<Encoding> out;
    // The text element's content; each field adds to it and to the preview.
    T& body = out.body;
    body.reserve(bodySizeHint(input));
    // Each part, a text or one of the fixed words, goes onto the end of the body.
    auto addToBody = [&body](const auto&... parts) { ((body += parts), ...); };

    if (input.hasPicture) {
        out.picturePath = stagingImagePath(runDirectory);
        preview.append(concatText(out.picturePath, L::kLineEnd));
    }
    if (!isEmpty(input.title)) {
        // Body lines begin with their line end, while preview lines end with one.
        addToBody(L::kLineEnd, input.title);
        preview.append(concatText(input.title, L::kLineEnd));
    }
    if (!isEmpty(input.originalPrice)) {
        addToBody(L::kLineEnd, L::kOriginalPriceWord, input.originalPrice, L::kCurrencyWord);
        preview.append(concatText(L::kOriginalPriceWord, input.originalPrice, L::kCurrencyWord));
    }
    if (!isEmpty(input.couponPrice)) {
        // No line end here, so the coupon price shares the original price's line: 原价10元   券后5元. In
        // the preview, the line end comes after the coupon price.
        addToBody(L::kCouponPriceWord, input.couponPrice, L::kCurrencyWord);
        preview.append(
            concatText(L::kCouponPriceWord, input.couponPrice, L::kCurrencyWord, L::kLineEnd));
    }
    if (usesSeparateLinks(input.couponLink, input.orderLink, input.comboLink)) {
        // Checked in this order, so a bad coupon link is reported before the order link is looked
        // at.
        const CouponLinkResult<Encoding> coupon = normaliseCouponLink(input.couponLink);
        if (!coupon.ok) {
            notice.show(L::kBadCouponLink, L::kErrorTitle);
            // A refusal returns an empty message, and the preview keeps what was appended up to
            // this point.
            return ComposedMessage<Encoding>();
        }
        addToBody(L::kLineEnd, L::kCouponWord, coupon.link);
        preview.append(concatText(L::kCouponWord, coupon.link, L::kLineEnd));

        const T order = canonicaliseOrderLink(input.orderLink);
        // Tests the rewritten link, so an order link with parameters but no id is refused here.
        if (!isAcceptedOrderLink(order)) {
            notice.show(L::kBadOrderLink, L::kErrorTitle);
            return ComposedMessage<Encoding>();
        }
        addToBody(L::kLineEnd, L::kOrderWord, order);
        preview.append(concatText(L::kOrderWord, order, L::kLineEnd));
    } else if (usesComboLink(input.couponLink, input.orderLink, input.comboLink)) {
        // The combo link goes in as pasted, with no check or rewrite.
        addToBody(L::kLineEnd, L::kComboWord, input.comboLink);
        preview.append(concatText(L::kComboWord, input.comboLink, L::kLineEnd));
    }
    if (!isEmpty(input.copyText)) {
        addToBody(L::kLineEnd, L::kSeparator);
        preview.append(concatText(L::kSeparator, L::kLineEnd));
        addToBody(L::kLineEnd, input.copyText);
        // The copy text ends the preview with no line end of its own.
        preview.append(input.copyText);
    }

    // A picture alone is enough; its document then holds only the image element.
    if (!input.hasPicture && isEmpty(body)) {
        notice.show(L::kNothingToSend, L::kNothingToSendTitle);
        return ComposedMessage<Encoding>();
    }
    out.document = richEditDocument(out.picturePath, body);
    return out;
}

// For callers that need only the GBK document. An empty result means the form was refused.
GbkText composeMessage(const ComposerInput<Gbk>& input, const GbkText& runDirectory,
                       PreviewSink<Gbk>& preview, NoticeBox<Gbk>& notice) {
    return composeMessage<Gbk>(input, runDirectory, preview, notice).document;
}

// Instantiates the templates for both encodings, since their definitions live only in this file.
#define COUPONPASTE_COMPOSER(Encoding)                                                      \
    template Text<Encoding> richEditDocument(const Text<Encoding>&, const Text<Encoding>&); \
    template Text<Encoding> stagingImagePath(const Text<Encoding>&);                        \
    template ComposedMessage<Encoding> composeMessage(                                      \
        const ComposerInput<Encoding>&, const Text<Encoding>&, PreviewSink<Encoding>&,      \
        NoticeBox<Encoding>&);
COUPONPASTE_COMPOSER(Gbk)
COUPONPASTE_COMPOSER(Utf8)
#undef COUPONPASTE_COMPOSER

}  // namespace cp
