// The message on the real clipboard: the QQ document in UTF-8 and GBK and the HTML block, in
// that order, each plus one zero byte, and nothing else, owned by the window that published
// it; replaced by the next publish; untouched and reported while another program holds the
// clipboard or a format cannot be offered; never half a message.
#include "platform/clipboard/clipboard_publisher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "tests/support/clipboard.h"
#include "tests/support/peer_process.h"

namespace {

using namespace cp;
using test::clipboardBlock;
using test::clipboardFormats;

// The document for the code-page format, kept as GBK bytes.
const GbkText kDocument(
    "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA["
    "新款保温杯\r\n原价99元   券后39元\r\n]]></EditElement></QQRichEditFormat>");
// The UTF-8 document holds characters beyond the Chinese text, one of them beyond the BMP.
const Utf8Text kUnicodeDocument(
    u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA["
    u8"\r\n🔥新款保温杯™]]></EditElement></QQRichEditFormat>");
// A message with a picture of two bytes: the HTML block writes its base64 straight into the
// clipboard's memory.
const HtmlBlock kHtml(Utf8Text(u8"C:\\工具/待发图片.bmp"), Utf8Text(u8"\r\n🔥新款保温杯™"),
                      {HtmlPictureCopy::Format::png,
                       std::make_shared<const ByteBlock>(ByteBlock{0x89, 'P'})});

// RegisterClipboardFormatA gives the same id for the same name each time, so the test can check
// the publisher's ids without asking it.
UINT qqFormat() {
    return RegisterClipboardFormatA("QQ_RichEdit_Format");
}

UINT unicodeQqFormat() {
    return RegisterClipboardFormatA("QQ_Unicode_RichEdit_Format");
}

UINT htmlFormat() {
    return RegisterClipboardFormatA("HTML Format");
}

// The GBK document alone, from its bytes.
MessageDocuments gbkOnly(const std::string& document) {
    // The fields run in the order the other calls give them: UTF-8 document, GBK document, HTML
    // block, plain text. Only the second is filled here.
    return {Utf8Text(), GbkText(document), HtmlBlock(), Utf8Text()};
}

// The block holds payload and one zero byte; GlobalSize may round the block up.
void expectBlockHolds(const ByteBlock& block, const std::string& payload) {
    // This assertion stops the helper before block[payload.size()] could read past the end.
    ASSERT_GE(block.size(), payload.size() + 1);
    EXPECT_EQ(std::string(block.begin(), block.begin() + payload.size()), payload);
    EXPECT_EQ(block[payload.size()], 0);
}

// The clipboard as it stands: its formats and how often it has changed.
struct ClipboardState {
    std::vector<UINT> formats;
    DWORD sequence;
};

// The same pair as the capture test takes, built in the other order.
ClipboardState clipboardState() {
    return {clipboardFormats(), GetClipboardSequenceNumber()};
}

void expectUnchanged(const ClipboardState& before) {
    EXPECT_EQ(GetClipboardSequenceNumber(), before.sequence) << "the clipboard was changed";
    EXPECT_EQ(clipboardFormats(), before.formats);
}

// A window of this program, as the tool's main window publishes.
class PublisherTest : public ::testing::Test {
  protected:
    // registerFormats must run before any publish; without it the ids stay zero and a publish
    // gives notPlaced, as the unregistered test below shows.
    void SetUp() override {
        ASSERT_TRUE(window) << "no window to publish for";
        publisher.registerFormats();
    }

    // A window that is never shown is enough, since it only stands as the clipboard owner.
    const win::Window window{CreateWindowExW(0, L"STATIC", L"publisher test", 0, 0, 0, 0, 0,
                                             nullptr, nullptr, nullptr, nullptr)};
    ClipboardPublisher publisher;
};

TEST(ClipboardPublisherFormats, AreRegisteredUnderTheQqNamesAllThreeAtOnce) {
    ClipboardPublisher publisher;
    // Every id is zero until registerFormats runs.
    EXPECT_EQ(publisher.unicodeRichFormatId(), 0u);
    EXPECT_EQ(publisher.richFormatId(), 0u);
    EXPECT_EQ(publisher.htmlFormatId(), 0u);
    publisher.registerFormats();
    // Windows gives registered formats ids from 0xC000 up; standard formats lie below.
    EXPECT_GE(publisher.richFormatId(), 0xC000u) << "a registered format, not a standard one";
    EXPECT_EQ(publisher.unicodeRichFormatId(), unicodeQqFormat());
    EXPECT_EQ(publisher.richFormatId(), qqFormat());
    EXPECT_EQ(publisher.htmlFormatId(), htmlFormat());
}

TEST_F(PublisherTest, OffersTheWholeMessageInOrderAndNothingElse) {
    // Text placed first, so the test sees it replaced and not added to.
    ASSERT_TRUE(test::putTextOnClipboard("plain text first"));
    const Utf8Text plainText(u8"🔥新款保温杯™\r\n原价99元");
    EXPECT_EQ(
        publisher.publishMessage(window.get(), {kUnicodeDocument, kDocument, kHtml, plainText}),
        PublishOutcome::published);
    EXPECT_EQ(test::offeredFormats(), test::messageFormats())
        << "UTF-8 first, as QQ prefers it; the plain text last";
    const ByteBlock text = clipboardBlock(CF_UNICODETEXT);
    // The plain text comes out as UTF-16: the fire character takes two units and the trademark
    // sign one.
    const std::wstring expectedText = L"\U0001F525新款保温杯\u2122\r\n原价99元";
    // The size is checked first, so the wstring built from the block below cannot read past its
    // end.
    ASSERT_GE(text.size(), (expectedText.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(text.data()), expectedText.size() + 1),
              expectedText + L'\0')
        << "every character, as UTF-16, with its closing zero";
    expectBlockHolds(clipboardBlock(unicodeQqFormat()), kUnicodeDocument.bytes());
    expectBlockHolds(clipboardBlock(qqFormat()), kDocument.bytes());
    const std::string html = kHtml.text();
    expectBlockHolds(clipboardBlock(htmlFormat()), html);
    // The two picture bytes 0x89 0x50 are the bits 100010 010101 0000, padded with two zero bits;
    // as base64 digits 34, 21 and 0 these give "iVA", and one "=" fills the group.
    const std::string picture = u8"<img src=\"data:image/png;base64,iVA=\"><br>🔥新款保温杯™";
    EXPECT_NE(html.find(picture), std::string::npos) << html;
    EXPECT_EQ(GetClipboardOwner(), window.get()) << "the window that published owns the message";
}

TEST_F(PublisherTest, OffersOnlyTheDocumentsGivenEachHoldingItsBytesAndZero) {
    // A one-byte payload, a large one of 100000 bytes, and four bytes beyond ASCII.
    const std::string payloads[] = {"x", std::string(100000, 'q'), "\xB4\xFD\xB7\xA2"};
    for (const std::string& payload : payloads) {
        SCOPED_TRACE(payload.substr(0, 40));
        ASSERT_TRUE(test::putTextOnClipboard("plain text first"));
        EXPECT_EQ(publisher.publishMessage(window.get(), gbkOnly(payload)),
                  PublishOutcome::published);
        // Only the filled document is offered: empty fields give no format.
        EXPECT_EQ(clipboardFormats(), std::vector<UINT>{qqFormat()});
        expectBlockHolds(clipboardBlock(qqFormat()), payload);
    }
}

TEST_F(PublisherTest, SecondPublishReplacesTheFirst) {
    ASSERT_EQ(
        publisher.publishMessage(window.get(), {kUnicodeDocument, kDocument, kHtml, Utf8Text()}),
        PublishOutcome::published);
    // The second publish drops the UTF-8 and HTML formats of the first, so each publish empties
    // the clipboard before placing.
    EXPECT_EQ(publisher.publishMessage(window.get(), gbkOnly(std::string(5000, 'a'))),
              PublishOutcome::published);
    EXPECT_EQ(clipboardFormats(), std::vector<UINT>{qqFormat()});
    expectBlockHolds(clipboardBlock(qqFormat()), std::string(5000, 'a'));
}

TEST_F(PublisherTest, NothingToOfferLeavesTheClipboardAlone) {
    ASSERT_TRUE(test::putTextOnClipboard("kept"));
    const ClipboardState before = clipboardState();
    // An empty message is turned down before the clipboard is opened: the sequence number stays as
    // it was.
    EXPECT_EQ(publisher.publishMessage(window.get(), MessageDocuments()),
              PublishOutcome::notPlaced);
    expectUnchanged(before);
    expectBlockHolds(clipboardBlock(CF_TEXT), "kept");
}

TEST_F(PublisherTest, ClipboardHeldByAnotherProgramStaysAsItWas) {
    struct Previous {
        const char* what;
        bool rich;
        std::string content;
    };
    // One clipboard owned by this window from an earlier publish, and one with text placed by the
    // test support.
    const Previous cases[] = {{"an earlier document", true, kDocument.bytes()},
                              {"plain text", false, "copied elsewhere"}};
    for (const Previous& previous : cases) {
        SCOPED_TRACE(previous.what);
        if (previous.rich) {
            ASSERT_EQ(publisher.publishMessage(window.get(), gbkOnly(previous.content)),
                      PublishOutcome::published);
        } else {
            ASSERT_TRUE(test::putTextOnClipboard(previous.content));
        }
        const UINT format = previous.rich ? qqFormat() : CF_TEXT;
        const ClipboardState before = clipboardState();
        {
            // Scoped so that the holder is released and has ended before the clipboard is checked.
            test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
            ASSERT_TRUE(holder.isReady());
            EXPECT_EQ(publisher.publishMessage(window.get(),
                                               {kUnicodeDocument, kDocument, kHtml, Utf8Text()}),
                      PublishOutcome::clipboardHeld)
                << "a document that did not reach the clipboard must be reported";
            holder.release();
            EXPECT_EQ(holder.exitCode(), 0u);
        }
        // The clipboard is checked only after the holder has let go, to show the failed publish
        // left nothing behind.
        expectUnchanged(before);
        expectBlockHolds(clipboardBlock(format), previous.content);
    }
}

// A press that must wait for its message empties the clipboard at once: a paste until the
// message is placed brings nothing, not the previous one.
TEST_F(PublisherTest, AClaimEmptiesTheClipboardForTheWindowUnlessAnotherProgramHoldsIt) {
    ASSERT_EQ(
        publisher.publishMessage(window.get(), {kUnicodeDocument, kDocument, kHtml, Utf8Text()}),
        PublishOutcome::published);
    const ClipboardState before = clipboardState();
    {
        test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
        ASSERT_TRUE(holder.isReady());
        // claim must open the clipboard to empty it, so a clipboard held by the peer makes it fail
        // with nothing changed.
        EXPECT_FALSE(publisher.claim(window.get())) << "a held clipboard cannot be emptied";
        holder.release();
        EXPECT_EQ(holder.exitCode(), 0u);
        expectUnchanged(before);
    }
    // Once the clipboard is free, claim empties it and makes the window its owner. place then
    // fills it later with blocks that makeMessageBlocks builds from the registered formats.
    EXPECT_TRUE(publisher.claim(window.get()));
    EXPECT_EQ(clipboardFormats(), std::vector<UINT>()) << "nothing of the previous message";
    EXPECT_EQ(GetClipboardOwner(), window.get());
    EXPECT_EQ(publisher.place(window.get(),
                              makeMessageBlocks(publisher.formats(), gbkOnly(kDocument.bytes()))),
              PublishOutcome::published);
    EXPECT_EQ(clipboardFormats(), std::vector<UINT>{qqFormat()});
}

// Checked before the clipboard is emptied: what the user copied last stays.
TEST(ClipboardPublisherUnregistered, LeavesTheClipboardAsItWasAndSaysTheMessageIsNotPlaced) {
    const win::Window window(CreateWindowExW(0, L"STATIC", L"publisher test", 0, 0, 0, 0, 0,
                                             nullptr, nullptr, nullptr, nullptr));
    // Never registered, so every format id is zero.
    const ClipboardPublisher unregistered;
    ASSERT_TRUE(test::putTextOnClipboard("copied elsewhere"));
    const ClipboardState before = clipboardState();
    // The zero ids are caught before the clipboard is emptied, so the text copied elsewhere stays.
    EXPECT_EQ(unregistered.publishMessage(window.get(), gbkOnly(kDocument.bytes())),
              PublishOutcome::notPlaced);
    expectUnchanged(before);
    expectBlockHolds(clipboardBlock(CF_TEXT), "copied elsewhere");
}

// The clipboard takes the two QQ documents and then refuses the HTML block.
HANDLE WINAPI refuseTheHtmlBlock(UINT format, HANDLE block) {
    // Has SetClipboardData's signature. Returning nullptr is the failure SetClipboardData itself
    // reports.
    if (format == htmlFormat()) return nullptr;
    return SetClipboardData(format, block);
}

TEST(ClipboardPublisherRefused, AFormatRefusedPartWayTakesTheWholeMessageOffAgain) {
    const win::Window window(CreateWindowExW(0, L"STATIC", L"publisher test", 0, 0, 0, 0, 0,
                                             nullptr, nullptr, nullptr, nullptr));
    // The publisher takes the function it calls to place each block, so the test can make one
    // format fail.
    ClipboardPublisher publisher(&refuseTheHtmlBlock);
    publisher.registerFormats();
    ASSERT_TRUE(test::putTextOnClipboard("copied elsewhere"));
    EXPECT_EQ(
        publisher.publishMessage(window.get(), {kUnicodeDocument, kDocument, kHtml, Utf8Text()}),
        PublishOutcome::notPlaced);
    // The list is empty, so the publisher emptied the clipboard again once the HTML block was
    // refused. The text placed before is gone too, since the publish had already emptied it.
    EXPECT_EQ(clipboardFormats(), std::vector<UINT>())
        << "the two documents placed before the refusal must be gone: a paste would bring "
           "half a message";
}

}  // namespace
