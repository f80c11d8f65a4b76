// Turns a snapshot of the form into the plain-text preview and the QQ rich-edit
// clipboard document, in either of the tool's encodings (core/encodings.h): the fields,
// the run directory, the preview, the notices and the document are all in the encoding the
// composer is asked for.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/text_primitives.h"

namespace cp {

// The form's texts in the encoding of the composition they are given to.
struct ComposerInput {
    bool hasPicture = false;
    EncodedText title;
    EncodedText originalPrice;
    EncodedText couponPrice;
    EncodedText couponLink;
    EncodedText orderLink;
    EncodedText comboLink;
    EncodedText copyText;
};

// The seven texts of the form in the order of its boxes, 编辑框1 to 编辑框7: the one list of
// them for whoever fills a ComposerInput.
inline constexpr std::array<EncodedText ComposerInput::*, 7> kComposerFields = {
    &ComposerInput::title,      &ComposerInput::originalPrice, &ComposerInput::couponPrice,
    &ComposerInput::couponLink, &ComposerInput::orderLink,     &ComposerInput::comboLink,
    &ComposerInput::copyText,
};

// The read-out box, as far as the composer knows it.
class PreviewSink {
  public:
    virtual void clear() = 0;
    virtual void append(const EncodedText& text) = 0;

  protected:
    ~PreviewSink() = default;
};

// A modal message with one OK button; returns once the user has closed it.
class NoticeBox {
  public:
    virtual void show(const EncodedText& text, const EncodedText& title) = 0;

  protected:
    ~NoticeBox() = default;
};

// What one composition showed, kept for whoever shows it afterwards: the preview as it stood
// at the end, and the message raised, if any.
class CollectedPreview final : public PreviewSink {
  public:
    void clear() override { text.clear(); }
    void append(const EncodedText& more) override { text += more; }

    std::string text;
};

// A message box's text and title, in the encoding of whoever raised it.
struct Notice {
    std::string text;
    std::string title;
};

class CollectedNotice final : public NoticeBox {
  public:
    void show(const EncodedText& text, const EncodedText& title) override {
        shown = Notice{text, title};
    }

    std::optional<Notice> shown;
};

// runDirectory + "/待发图片.bmp", in the given encoding (GBK without one).
template <class Encoding = Gbk>
std::string stagingImagePath(const std::string& runDirectory);

// The QQ rich-edit document of a message, in the given encoding: the header, the picture's
// element when picturePath is not empty, the text element when body is not empty (a "]]>" in it
// split across two CDATA sections), and the closing tag. Nothing else is escaped: the path
// and the body go in as they are.
template <class Encoding>
std::string richEditDocument(const std::string& picturePath, const std::string& body);

// What one composition gives; every part is empty when the input was refused.
struct ComposedMessage {
    // The rich-edit document.
    std::string document;
    // The message's text as the text element carries it (before any "]]>" in it is split
    // across two CDATA sections), for other clipboard formats; empty when only a picture is
    // sent.
    std::string body;
    // stagingImagePath(runDirectory) when the form holds a picture, else empty.
    std::string picturePath;
};

// The message, or nothing when the input was refused (after telling the user why). The
// preview is rebuilt from empty on every call.
template <class Encoding>
ComposedMessage composeMessage(const ComposerInput& input, const std::string& runDirectory,
                               PreviewSink& preview, NoticeBox& notice);

// The rich-edit document in GBK, or the empty text when the input was refused:
// composeMessage<Gbk>(...).document.
AnsiText composeMessage(const ComposerInput& input, const AnsiText& runDirectory,
                        PreviewSink& preview, NoticeBox& notice);

}  // namespace cp
