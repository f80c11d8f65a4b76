// Turns a snapshot of the form into the plain-text preview and the QQ rich-edit
// clipboard document, in either of the tool's encodings (core/text/encodings.h): the fields,
// the run directory, the preview, the notices and the document are all texts of the encoding
// the composer is asked for.
#pragma once

#include <array>
#include <optional>

#include "core/text/encodings.h"
#include "core/text/notice.h"

namespace cp {

// The form's texts in the encoding of the composition they are given to.
template <class Encoding>
struct ComposerInput {
    bool hasPicture = false;
    Text<Encoding> title;
    Text<Encoding> originalPrice;
    Text<Encoding> couponPrice;
    Text<Encoding> couponLink;
    Text<Encoding> orderLink;
    Text<Encoding> comboLink;
    Text<Encoding> copyText;
};

// The seven texts of the form in the order of its boxes, 编辑框1 to 编辑框7: the one list of
// them for whoever fills a ComposerInput.
template <class Encoding>
inline constexpr std::array<Text<Encoding> ComposerInput<Encoding>::*, 7> kComposerFields = {
    &ComposerInput<Encoding>::title,       &ComposerInput<Encoding>::originalPrice,
    &ComposerInput<Encoding>::couponPrice, &ComposerInput<Encoding>::couponLink,
    &ComposerInput<Encoding>::orderLink,   &ComposerInput<Encoding>::comboLink,
    &ComposerInput<Encoding>::copyText,
};

// The read-out box, as far as the composer knows it.
template <class Encoding>
class PreviewSink {
  public:
    virtual void clear() = 0;
    virtual void append(const Text<Encoding>& text) = 0;

  protected:
    ~PreviewSink() = default;
};

// A modal message with one OK button; returns once the user has closed it.
template <class Encoding>
class NoticeBox {
  public:
    virtual void show(const Text<Encoding>& text, const Text<Encoding>& title) = 0;

  protected:
    ~NoticeBox() = default;
};

// What one composition showed, kept for whoever shows it afterwards: the preview as it stood
// at the end, and the message raised, if any.
template <class Encoding>
class CollectedPreview final : public PreviewSink<Encoding> {
  public:
    void clear() override { text.clear(); }
    void append(const Text<Encoding>& more) override { text += more; }

    Text<Encoding> text;
};

template <class Encoding>
class CollectedNotice final : public NoticeBox<Encoding> {
  public:
    void show(const Text<Encoding>& text, const Text<Encoding>& title) override {
        shown = Notice<Encoding>{text, title};
    }

    std::optional<Notice<Encoding>> shown;
};

// runDirectory + "/待发图片.bmp", in the run directory's encoding.
template <class Encoding>
Text<Encoding> stagingImagePath(const Text<Encoding>& runDirectory);

// The QQ rich-edit document of a message, in the given encoding: the header, the picture's
// element when picturePath is not empty, the text element when body is not empty (a "]]>" in it
// split across two CDATA sections), and the closing tag. Nothing else is escaped: the path
// and the body go in as they are.
template <class Encoding>
Text<Encoding> richEditDocument(const Text<Encoding>& picturePath, const Text<Encoding>& body);

// What one composition gives; every part is empty when the input was refused.
template <class Encoding>
struct ComposedMessage {
    // The rich-edit document.
    Text<Encoding> document;
    // The message's text as the text element carries it (before any "]]>" in it is split
    // across two CDATA sections), for other clipboard formats; empty when only a picture is
    // sent.
    Text<Encoding> body;
    // stagingImagePath(runDirectory) when the form holds a picture, else empty.
    Text<Encoding> picturePath;
};

// The message, or nothing when the input was refused (after telling the user why). The
// preview is rebuilt from empty on every call.
template <class Encoding>
ComposedMessage<Encoding> composeMessage(const ComposerInput<Encoding>& input,
                                         const Text<Encoding>& runDirectory,
                                         PreviewSink<Encoding>& preview,
                                         NoticeBox<Encoding>& notice);

// The rich-edit document in GBK, or the empty text when the input was refused:
// composeMessage<Gbk>(...).document.
GbkText composeMessage(const ComposerInput<Gbk>& input, const GbkText& runDirectory,
                       PreviewSink<Gbk>& preview, NoticeBox<Gbk>& notice);

}  // namespace cp
