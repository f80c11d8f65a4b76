// The message on the real clipboard: the QQ document in UTF-8 and ANSI and the HTML block,
// in that order, each plus one zero byte, and nothing else; replaced by the next publish;
// untouched and reported while another program holds the clipboard; never half a message.
#include "platform/clipboard_publisher.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/clipboard.h"
#include "tests/support/peer_process.h"

namespace {

using namespace cp;
using test::clipboardBlock;
using test::clipboardFormats;

// AnsiText behaves as a byte string here: built from a literal, from iterators and from a count
// and a character.
const AnsiText kDocument =
    "<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA["
    "新款保温杯\r\n原价99元   券后39元\r\n]]></EditElement></QQRichEditFormat>";

UINT qqFormat() {
    return RegisterClipboardFormatA("QQ_RichEdit_Format");
}

// The block holds payload and one zero byte; GlobalSize may round the block up.
void expectBlockHolds(const ByteBlock& block, const AnsiText& payload) {
    // This assertion stops the helper before the index past the payload could read outside the
    // block.
    ASSERT_GE(block.size(), payload.size() + 1);
    EXPECT_EQ(AnsiText(block.begin(), block.begin() + payload.size()), payload);
    EXPECT_EQ(block[payload.size()], 0);
}

class PublisherTest : public ::testing::Test {
  protected:
    // Only registerRichFormat is called; the three-format test below needs this one call to set
    // the UTF-8 and HTML ids as well.
    void SetUp() override { publisher.registerRichFormat(); }

    ClipboardPublisher publisher;
};

TEST(ClipboardPublisherFormat, IsRegisteredUnderTheQqName) {
    ClipboardPublisher publisher;
    // Zero until the format is registered.
    EXPECT_EQ(publisher.richFormatId(), 0u);
    publisher.registerRichFormat();
    // Windows gives registered formats ids from 0xC000 up.
    EXPECT_GE(publisher.richFormatId(), 0xC000u) << "a registered format, not a standard one";
    EXPECT_EQ(publisher.richFormatId(), qqFormat());
}

TEST_F(PublisherTest, OffersOnlyTheRichFormatHoldingPayloadAndZero) {
    // The document, a one-byte payload, a large one of 100000 bytes, and four bytes beyond ASCII.
    const AnsiText payloads[] = {kDocument, "x", AnsiText(100000, 'q'), "\xB4\xFD\xB7\xA2"};
    for (const AnsiText& payload : payloads) {
        SCOPED_TRACE(payload.substr(0, 40));
        ASSERT_TRUE(test::putTextOnClipboard("plain text first"));
        EXPECT_EQ(publisher.publishRichPayload(payload), PublishOutcome::published);
        EXPECT_EQ(clipboardFormats(), std::vector<UINT>{qqFormat()});
        expectBlockHolds(clipboardBlock(qqFormat()), payload);
    }
}

TEST_F(PublisherTest, SecondPublishReplacesTheFirst) {
    EXPECT_EQ(publisher.publishRichPayload(AnsiText(5000, 'a')), PublishOutcome::published);
    // The second, shorter payload must not keep any tail of the first 5000 bytes.
    EXPECT_EQ(publisher.publishRichPayload(kDocument), PublishOutcome::published);
    EXPECT_EQ(clipboardFormats(), std::vector<UINT>{qqFormat()});
    expectBlockHolds(clipboardBlock(qqFormat()), kDocument);
}

TEST_F(PublisherTest, EmptyPayloadLeavesTheClipboardAlone) {
    ASSERT_TRUE(test::putTextOnClipboard("kept"));
    const DWORD before = GetClipboardSequenceNumber();
    // Any outcome but published will do; the unchanged sequence number shows the clipboard was
    // never emptied.
    EXPECT_NE(publisher.publishRichPayload(""), PublishOutcome::published)
        << "nothing was published";
    EXPECT_EQ(GetClipboardSequenceNumber(), before);
    expectBlockHolds(clipboardBlock(CF_TEXT), "kept");
}

TEST_F(PublisherTest, ClipboardHeldByAnotherProgramStaysAsItWas) {
    struct Previous {
        const char* what;
        bool rich;
        AnsiText content;
    };
    const Previous cases[] = {{"an earlier document", true, kDocument},
                              {"plain text", false, "copied elsewhere"}};
    for (const Previous& previous : cases) {
        SCOPED_TRACE(previous.what);
        if (previous.rich)
            ASSERT_EQ(publisher.publishRichPayload(previous.content), PublishOutcome::published);
        else
            ASSERT_TRUE(test::putTextOnClipboard(previous.content));
        const UINT format = previous.rich ? qqFormat() : CF_TEXT;
        // Formats and sequence number are taken after the earlier content is in place and before
        // the holder starts.
        const std::vector<UINT> formatsBefore = clipboardFormats();
        const DWORD before = GetClipboardSequenceNumber();
        {
            // Here the peer is given the command as a plain string.
            test::PeerProcess holder("hold-clipboard 20000");
            ASSERT_TRUE(holder.isReady());
            // Reported as clipboardHeld, so the caller knows the new document did not arrive.
            EXPECT_EQ(publisher.publishRichPayload("<QQRichEditFormat>new</QQRichEditFormat>"),
                      PublishOutcome::clipboardHeld)
                << "a document that did not reach the clipboard must be reported";
            holder.release();
            EXPECT_EQ(holder.exitCode(), 0u);
        }
        EXPECT_EQ(GetClipboardSequenceNumber(), before);
        EXPECT_EQ(clipboardFormats(), formatsBefore);
        expectBlockHolds(clipboardBlock(format), previous.content);
    }
}

// A format the clipboard refuses once it has been emptied: none of the message stays, so a
// paste never brings a part of it, and the caller is told.
TEST(ClipboardPublisherUnregistered, PublishEmptiesTheClipboardAndPlacesNothing) {
    // Never registered, so the rich format id is zero.
    const ClipboardPublisher unregistered;
    ASSERT_TRUE(test::putTextOnClipboard("copied elsewhere"));
    // In this publisher the failure comes after emptying: the earlier text is gone and no rich
    // block is left, so the clipboard ends empty.
    EXPECT_EQ(unregistered.publishRichPayload(kDocument), PublishOutcome::notPlaced);
    EXPECT_TRUE(clipboardFormats().empty());
}

UINT unicodeQqFormat() {
    return RegisterClipboardFormatA("QQ_Unicode_RichEdit_Format");
}

UINT htmlFormat() {
    return RegisterClipboardFormatA("HTML Format");
}

const std::string kUnicodeDocument =
    u8"<QQRichEditFormat><Info version=\"1001\"></Info><EditElement type=\"0\"><![CDATA["
    u8"\r\n🔥新款保温杯™]]></EditElement></QQRichEditFormat>";
// Only its bytes are checked: they must come back as they are, with a closing zero.
const std::string kHtml = "Version:0.9\r\n<html><body>...</body></html>";

TEST_F(PublisherTest, RegistersTheThreeFormatsUnderTheirNames) {
    EXPECT_EQ(publisher.unicodeRichFormatId(), unicodeQqFormat());
    EXPECT_EQ(publisher.richFormatId(), qqFormat());
    EXPECT_EQ(publisher.htmlFormatId(), htmlFormat());
}

TEST_F(PublisherTest, OffersTheWholeMessageInOrderAndNothingElse) {
    ASSERT_TRUE(test::putTextOnClipboard("plain text first"));
    // Three documents, with no plain text field.
    EXPECT_EQ(publisher.publishMessage({kUnicodeDocument, kDocument, kHtml}),
              PublishOutcome::published);
    // Exactly these three, in this order.
    EXPECT_EQ(clipboardFormats(), (std::vector<UINT>{unicodeQqFormat(), qqFormat(), htmlFormat()}))
        << "UTF-8 first, as QQ prefers it; no plain text";
    expectBlockHolds(clipboardBlock(unicodeQqFormat()), kUnicodeDocument);
    expectBlockHolds(clipboardBlock(qqFormat()), kDocument);
    expectBlockHolds(clipboardBlock(htmlFormat()), kHtml);
}

}  // namespace
