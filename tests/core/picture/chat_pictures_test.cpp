// The pictures of a message copied in a chat program: its two rich-edit documents read back (as
// the tool's composer writes them, and as a chat program writes them, broken ones among them),
// its HTML block's file: URLs turned into paths, and the rule for which paths may be opened.
#include "core/picture/chat_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/message/composer.h"
#include "core/picture/html_pictures.h"
#include "core/text/byte_reader.h"
#include "tests/support/html_format.h"

namespace {

using namespace cp;

// This file's plain literals are stored in GBK; UTF-8 texts are written as u8 literals.
const std::string kHeader = "<QQRichEditFormat><Info version=\"1001\"></Info>";
const std::string kClose = "</QQRichEditFormat>";

// Builds a picture element (type "1"). The path goes into the attribute exactly as given, with no
// escaping, so a case that wants references decoded writes them itself, for example "&amp;".
std::string pictureElement(const std::string& path) {
    return "<EditElement type=\"1\" filepath=\"" + path + "\" shortcut=\"\"></EditElement>";
}

// Builds a text element (type "0"). The CDATA is inserted exactly as given, so a "]]>" inside it
// would end the section early; cases that need one write the split sections by hand.
std::string textElement(const std::string& cdata) {
    return "<EditElement type=\"0\"><![CDATA[" + cdata + "]]></EditElement>";
}

// A smiley as a chat program writes one among the pictures and the text.
const std::string kFace =
    "<EditElement type=\"2\" sysfaceindex=\"14\" shortcut=\"\"></EditElement>";

// Hands the document's raw bytes to the reader under the chosen Encoding, so the same kind of
// literal can be read once as Utf8 and once as Gbk.
template <class Encoding>
ChatMessage<Encoding> read(const std::string& document) {
    return readChatMessage<Encoding>(
        ByteReader(reinterpret_cast<const unsigned char*>(document.data()), document.size()));
}

// One reading case. `what` labels each failure, `paths` lists the picture paths in document order,
// `text` is every text element joined, and `reading` tells whether the document ended whole, broke
// off, or hit a cap.
struct ReadCase {
    const char* what;
    std::string document;
    std::vector<std::string> paths;
    std::string text;
    ChatReading reading;
};

// Copies each path out as a byte string so the whole list is compared at once and printed in full
// on failure; every expectation carries the case's label.
template <class Encoding>
void expectRead(const ReadCase& c) {
    const ChatMessage<Encoding> message = read<Encoding>(c.document);
    std::vector<std::string> paths;
    for (const Text<Encoding>& path : message.picturePaths) paths.push_back(path.bytes());
    EXPECT_EQ(paths, c.paths) << c.what;
    EXPECT_EQ(message.text.bytes(), c.text) << c.what;
    EXPECT_EQ(message.reading, c.reading) << c.what;
}

// A PNG that the chat program's cache keeps as ".jpg", in a folder whose name GBK cannot hold.
const std::string kUnicodeCachePath =
    u8"C:\\Users\\小明\\Documents\\Tencent Files\\10001\\Image\\🐼表情\\{5F2A-09}.jpg";

TEST(ReadChatMessage, ReadsBackTheUnicodeDocumentsTheComposerWrites) {
    // The body holds a literal "]]>" and ends with "]]]]>", so the composer has to split CDATA
    // sections twice for the text to come back byte for byte; its "\r\n" line ends must survive as
    // well.
    const std::string body = u8"\r\n🔥 纯棉T恤]]>包邮\r\n券后49.9元 ]]]]>";
    const ReadCase cases[] = {
        {"a picture and a text whose \"]]>\" the composer split",
         richEditDocument(Utf8Text(kUnicodeCachePath), Utf8Text(body)).bytes(),
         {u8"C:\\Users\\小明\\Documents\\Tencent Files\\10001\\Image\\🐼表情\\{5F2A-09}.jpg"},
         u8"\r\n🔥 纯棉T恤]]>包邮\r\n券后49.9元 ]]]]>",
         ChatReading::whole},
        {"a picture alone",
         richEditDocument(Utf8Text(kUnicodeCachePath), Utf8Text()).bytes(),
         {u8"C:\\Users\\小明\\Documents\\Tencent Files\\10001\\Image\\🐼表情\\{5F2A-09}.jpg"},
         "",
         ChatReading::whole},
        {"a text alone",
         richEditDocument(Utf8Text(), Utf8Text(u8"只有文字")).bytes(),
         {},
         u8"只有文字",
         ChatReading::whole},
        {"a path holding \"&\", which the composer writes as it is",
         richEditDocument(Utf8Text(u8"D:\\Tools & Co\\a&b.jpg"), Utf8Text(u8"x")).bytes(),
         {u8"D:\\Tools & Co\\a&b.jpg"},
         "x",
         ChatReading::whole},
    };
    for (const ReadCase& c : cases) expectRead<Utf8>(c);
}

// Each GBK trail byte here equals an ASCII delimiter. A reader that scanned byte by byte would see
// "\x81\x5D]>" as "]]>" and end the CDATA early; reading back whole shows it steps over whole
// characters.
TEST(ReadChatMessage, ReadsBackTheGbkDocumentsTheComposerWrites) {
    // 张三 is D5C5 C8FD; 图片 CDBC C6AC; "\xB1\x5C" ends in "\" and "\x81\x5D" in "]".
    const ReadCase cases[] = {
        {"a Chinese path and a text whose \"]]>\" the composer split",
         richEditDocument(GbkText("C:\\Users\\张三\\图片\\\xB1\x5C\\a.jpg"), GbkText("你好]]>世界"))
             .bytes(),
         {"C:\\Users\\\xD5\xC5\xC8\xFD\\\xCD\xBC\xC6\xAC\\\xB1\x5C\\a.jpg"},
         "\xC4\xE3\xBA\xC3]]>\xCA\xC0\xBD\xE7",
         ChatReading::whole},
        {"a character whose second byte is \"]\" before \"]>\"",
         richEditDocument(GbkText(), GbkText("a\x81\x5D]>b")).bytes(),
         {},
         "a\x81\x5D]>b",
         ChatReading::whole},
    };
    for (const ReadCase& c : cases) expectRead<Gbk>(c);
}

// Documents as a chat program writes them: its elements, attributes and references.
TEST(ReadChatMessage, ReadsWhatAChatProgramWrites) {
    // Only an open tag, so these cases can put raw content between it and the end tag: references
    // outside CDATA, or several CDATA sections in a row.
    const std::string text = "<EditElement type=\"0\">";
    // Faces (type "2") are skipped and texts are joined in document order. Only the five named XML
    // references and numeric ones are decoded, so "&nbsp;" and an unterminated "&amp" stay as
    // written. Numbers that name no character become U+FFFD. A comment is skipped even when it
    // contains "<EditElement". Elements below a non-picture child, or under another element, are
    // not read. Anything after the root's end, even a lone "<", leaves the reading whole.
    const ReadCase cases[] = {
        {"a face before the picture, text after it",
         kHeader + kFace + pictureElement(u8"C:\\缓存\\a.jpg") + textElement(u8"看这个") + kClose,
         {u8"C:\\缓存\\a.jpg"},
         u8"看这个",
         ChatReading::whole},
        {"pictures and texts in order, the texts joined",
         kHeader + textElement("one ") + pictureElement("C:\\1.png") + kFace + textElement("two") +
             pictureElement("C:\\2.gif") + kClose,
         {"C:\\1.png", "C:\\2.gif"},
         "one two",
         ChatReading::whole},
        {"references in a path",
         kHeader + pictureElement("C:\\a&amp;b\\&#x4E2D;&#25991;&lt;&gt;&quot;&apos;.jpg") + kClose,
         {u8"C:\\a&b\\中文<>\"'.jpg"},
         "",
         ChatReading::whole},
        {"an \"&\" that begins no reference this reader knows stands as written",
         kHeader + pictureElement("C:\\a & b&nbsp;&#;&#x;&amp\\c.jpg") + kClose,
         {"C:\\a & b&nbsp;&#;&#x;&amp\\c.jpg"},
         "",
         ChatReading::whole},
        {"a number that names no character",
         kHeader + pictureElement("C:\\&#0;&#xD800;&#x110000;.jpg") + kClose,
         {u8"C:\\\uFFFD\uFFFD\uFFFD.jpg"},
         "",
         ChatReading::whole},
        {"text outside CDATA has its references decoded, inside it not",
         kHeader + text + "a &lt;b&gt; &amp;<![CDATA[&amp;<b>]]>&#x1F525;</EditElement>" + kClose,
         {},
         u8"a <b> &&amp;<b>🔥",
         ChatReading::whole},
        {"CDATA sections, empty ones among them, joined",
         kHeader + text + "<![CDATA[]]><![CDATA[x]]]]><![CDATA[>y]]></EditElement>" + kClose,
         {},
         "x]]>y",
         ChatReading::whole},
        {"quotes of either kind, spaces around \"=\", an empty element",
         kHeader + "<EditElement filepath = 'C:\\q\"1.jpg' type\n=\"1\"/>" +
             "<EditElement type='1' filepath=\"C:\\q'2.jpg\" ></EditElement >" + kClose,
         {"C:\\q\"1.jpg", "C:\\q'2.jpg"},
         "",
         ChatReading::whole},
        {"a declaration and comments before the root, a comment inside",
         "<?xml version=\"1.0\"?>\r\n<!-- copied -->" + kHeader + "<!-- <EditElement -->" +
             pictureElement("C:\\a.jpg") + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::whole},
        {"a picture without a path, or with an empty one, passed over",
         kHeader + "<EditElement type=\"1\"></EditElement>" + pictureElement("") +
             pictureElement("C:\\b.jpg") + kClose,
         {"C:\\b.jpg"},
         "",
         ChatReading::whole},
        {"only the root's children are elements of the message",
         kHeader + "<EditElement type=\"5\">" + pictureElement("C:\\inner.jpg") + "inner text" +
             "</EditElement>" + "<Other>" + textElement("deeper") + "</Other>" + kClose,
         {},
         "",
         ChatReading::whole},
        {"nothing after the root's end is read",
         kHeader + pictureElement("C:\\a.jpg") + kClose + pictureElement("C:\\after.jpg") + "<",
         {"C:\\a.jpg"},
         "",
         ChatReading::whole},
        {"an empty root", "<QQRichEditFormat/>", {}, "", ChatReading::whole},
    };
    for (const ReadCase& c : cases) expectRead<Utf8>(c);
}

// Under Gbk, "&#x41;" becomes "A", a reference beyond ASCII becomes a single "?", and the raw GBK
// bytes that follow pass through unchanged.
TEST(ReadChatMessage, GbkNamesNoCharacterBeyondAsciiByNumber) {
    expectRead<Gbk>({"a number beyond ASCII is \"?\", as Windows writes a character GBK lacks",
                     kHeader + pictureElement("C:\\&#x41;&#x2603;\xD5\xC5.jpg") + kClose,
                     {"C:\\A?\xD5\xC5.jpg"},
                     "",
                     ChatReading::whole});
}

// A document that breaks off keeps the elements the chat program showed before the break.
TEST(ReadChatMessage, StopsSafelyWhereADocumentBreaks) {
    const std::string picture = pictureElement("C:\\a.jpg");
    // Twenty zero bytes, used below as a whole document: a zero byte ends the document before
    // anything has been read.
    const std::string zeros(20, '\0');
    // The root and 15 elements inside one another are as deep as a document goes.
    const auto nested = [&picture](int depth) {
        // Builds the root, then depth "<b>" tags opened and closed, then the picture. The picture
        // comes only after the nesting, so it is kept only when that depth was accepted: depth 15
        // reads whole, and depth 16 breaks before the picture is reached.
        std::string document = kHeader;
        for (int i = 0; i < depth; ++i) document += "<b>";
        for (int i = 0; i < depth; ++i) document += "</b>";
        return document + picture + kClose;
    };
    // A broken reading keeps every element finished before the break. A text whose end tag never
    // comes is dropped even when its CDATA section closed. Unquoted or missing attribute values, a
    // nameless tag, a mismatched end tag, an open comment, a foreign root, and text before the
    // root each break the reading.
    const ReadCase cases[] = {
        {"no end of the root",
         kHeader + picture + textElement("t"),
         {"C:\\a.jpg"},
         "t",
         ChatReading::broken},
        {"cut off inside a picture's path",
         kHeader + picture + "<EditElement type=\"1\" filepath=\"C:\\b",
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"cut off before a picture's end tag",
         kHeader + picture + "<EditElement type=\"1\" filepath=\"C:\\b.jpg\">",
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"cut off inside a text's CDATA: that text is not kept",
         kHeader + textElement("kept") + picture + "<EditElement type=\"0\"><![CDATA[lost]]",
         {"C:\\a.jpg"},
         "kept",
         ChatReading::broken},
        {"cut off before a text's end tag: that text is not kept",
         kHeader + textElement("kept") + "<EditElement type=\"0\"><![CDATA[lost]]>lost too",
         {},
         "kept",
         ChatReading::broken},
        {"a zero byte ends the document",
         kHeader + picture + std::string(1, '\0') + pictureElement("C:\\b.jpg") + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"an end tag that closes no open element",
         kHeader + picture + "<EditElement type=\"1\" filepath=\"C:\\b.jpg\"></Info>" + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"an attribute without quotes",
         kHeader + picture + "<EditElement type=1 filepath=\"C:\\b.jpg\"></EditElement>" + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"an attribute without a value",
         kHeader + picture + "<EditElement type filepath=\"C:\\b.jpg\"></EditElement>" + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"a tag without a name",
         kHeader + picture + "< EditElement>" + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"a comment left open",
         kHeader + picture + "<!-- " + picture + kClose,
         {"C:\\a.jpg"},
         "",
         ChatReading::broken},
        {"elements nested as deep as a document goes",
         nested(15),
         {"C:\\a.jpg"},
         "",
         ChatReading::whole},
        {"elements nested deeper", nested(16), {}, "", ChatReading::broken},
        {"another root", "<html>" + picture + "</html>", {}, "", ChatReading::broken},
        {"text before the root", "x" + kHeader + picture + kClose, {}, "", ChatReading::broken},
        {"no document", "", {}, "", ChatReading::broken},
        {"the root's start tag cut off", "<QQRichEditFormat", {}, "", ChatReading::broken},
        {"only zeros", zeros, {}, "", ChatReading::broken},
    };
    for (const ReadCase& c : cases) expectRead<Utf8>(c);
}

TEST(ReadChatMessage, ReadsNoMoreThanItsCaps) {
    std::string many = kHeader;
    // 101 pictures, one more than the 100 kept, and then a text. The text lies past the cap, so it
    // is never read.
    for (int i = 0; i < 101; ++i) many += pictureElement("C:\\" + std::to_string(i) + ".jpg");
    many += textElement("never read") + kClose;
    const ChatMessage<Utf8> full = read<Utf8>(many);
    // Only the first 100 paths, "C:\\0.jpg" through "C:\\99.jpg", are kept. The reading reports
    // `full` rather than `whole`.
    ASSERT_EQ(full.picturePaths.size(), 100u);
    EXPECT_EQ(full.picturePaths.front().bytes(), "C:\\0.jpg");
    EXPECT_EQ(full.picturePaths.back().bytes(), "C:\\99.jpg");
    EXPECT_EQ(full.text.bytes(), "");
    EXPECT_EQ(full.reading, ChatReading::full);

    // 3 + 4089 + 4 = 4096 bytes; tooLong is 4097 bytes. Skipping tooLong still leaves the reading
    // whole, so a single path that is too long is not a cap.
    const std::string longest = "C:\\" + std::string(4089, 'a') + ".jpg";  // 4096 bytes
    const std::string tooLong = "C:\\" + std::string(4090, 'a') + ".jpg";
    // Written as 3 + 4080 + 15 + 4 = 4102 bytes, but decoded it is 3 + 4080 + 3 + 4 = 4090 bytes.
    // It is kept, which shows the length limit applies to the decoded path.
    const std::string shortened = "C:\\" + std::string(4080, 'a') + "&amp;&amp;&amp;.jpg";
    expectRead<Utf8>({"a path longer than the longest kept is passed over",
                      kHeader + pictureElement(tooLong) + pictureElement(longest) +
                          pictureElement(shortened) + kClose,
                      {longest, "C:\\" + std::string(4080, 'a') + "&&&.jpg"},
                      "",
                      ChatReading::whole});

    // After two bytes, the cap falls in the 21845th three-byte character: the text ends before it.
    std::string threeBytes;
    // 21846 characters of 3 bytes each: 65538 bytes, following the 2 bytes of "xy".
    for (int i = 0; i < 21846; ++i) threeBytes += u8"字";
    const ChatMessage<Utf8> longText =
        read<Utf8>(kHeader + textElement("xy") + textElement(threeBytes) + kClose);
    // 2 + 3 * 21844 = 65534 bytes. The next character would end at byte 65537, so the text stops
    // before it, which fits a cap of 65536 bytes.
    EXPECT_EQ(longText.text.size(), 2u + 3 * 21844);
    // The last three bytes form a whole character, so no partial UTF-8 sequence is kept at the
    // cut.
    EXPECT_EQ(longText.text.bytes().substr(longText.text.size() - 3), u8"字");
    EXPECT_EQ(longText.reading, ChatReading::full);

    // In GBK, one ASCII byte then two-byte characters: the cap falls between a lead and its trail.
    std::string twoBytes = "x";
    // 1 + 2 * 32767 = 65535 bytes. The next lead byte would be byte 65536, but its trail would not
    // fit, so the lead is dropped too and the text stays at 65535 bytes.
    for (int i = 0; i < 32768; ++i) twoBytes += "\xD7\xD6";
    const ChatMessage<Gbk> gbkText = read<Gbk>(kHeader + textElement(twoBytes) + kClose);
    EXPECT_EQ(gbkText.text.size(), 65535u);
    EXPECT_EQ(gbkText.reading, ChatReading::full);
}

struct UrlCase {
    const char* url;
    // nullopt means the URL is refused.
    std::optional<std::string> path;
};

TEST(WindowsPathOfFileUrl, TurnsAFileUrlIntoAWindowsPath) {
    const UrlCase cases[] = {
        {"file:///C:/Users/%E5%BC%A0/a%20b.jpg", std::string(u8"C:\\Users\\张\\a b.jpg")},
        {u8"FILE:///d:/缓存/a.jpg", std::string(u8"d:\\缓存\\a.jpg")},
        {"file://localhost/C:/a.jpg", std::string("C:\\a.jpg")},
        {"file://LocalHost/C:/a.jpg", std::string("C:\\a.jpg")},
        {"file:/C:/a.jpg", std::string("C:\\a.jpg")},
        {"file:C:/a.jpg", std::string("C:\\a.jpg")},
        {"file://C:/a.jpg", std::string("C:\\a.jpg")},
        {"file:///C:/a.jpg?x=1#y", std::string("C:\\a.jpg")},
        {"file:///C:/100%/a%2.jpg", std::string("C:\\100%\\a%2.jpg")},
        {"file://nas/share/a.jpg", std::string("\\\\nas\\share\\a.jpg")},
        {"file:////nas/share/a.jpg", std::string("\\\\nas\\share\\a.jpg")},
        {"file:///home/a.jpg", std::string("\\home\\a.jpg")},
        {"file:///C:/a%2Fb.jpg", std::nullopt},
        {"file:///C:/a%5cb.jpg", std::nullopt},
        {"file:///C:/a%00.jpg", std::nullopt},
        {"file:///C:/%E5%BC.jpg", std::nullopt},
        {"file:///C:/%FF.jpg", std::nullopt},
        {"https://x.cn/a.jpg", std::nullopt},
        {"fil:///C:/a.jpg", std::nullopt},
    };
    for (const UrlCase& c : cases) {
        const std::optional<Utf8Text> path = windowsPathOfFileUrl(Utf8Text(c.url));
        // Each side is turned into an optional byte string so that a failure prints both values.
        EXPECT_EQ(path ? std::optional<std::string>(path->bytes()) : std::nullopt, c.path) << c.url;
    }
}

TEST(LocalPicturePaths, GivesTheHtmlBlocksFilePicturesInOrder) {
    // The https and data pictures are passed over, and so is the URL with "%FF". The pictures
    // after that one are still given, in document order, with the network host kept as a UNC path.
    const std::string fragment =
        u8"<img src=\"https://x.cn/a.jpg\"><img src=\"file:///C:/Users/%E5%B0%8F/Image/a.jpg\">"
        u8"<img src=\"data:image/gif;base64,R0lGODlhAQABAAAAACw=\">"
        u8"<img src=\"file:///C:/bad%FF.jpg\"><img src=\"file://nas/qq/b.jpg\">"
        u8"<img src=\"file:///D:/缓存/c.jpg\">";
    const std::string block = test::browserHtmlBlock(fragment);
    const std::vector<HtmlPicture> pictures = readHtmlPictures(
        ByteReader(reinterpret_cast<const unsigned char*>(block.data()), block.size()), 1 << 20);
    std::vector<std::string> paths;
    for (const Utf8Text& path : localPicturePaths(pictures)) paths.push_back(path.bytes());
    EXPECT_EQ(paths, (std::vector<std::string>{u8"C:\\Users\\小\\Image\\a.jpg",
                                               "\\\\nas\\qq\\b.jpg", u8"D:\\缓存\\c.jpg"}));
}

struct PathCase {
    std::string path;
    PicturePathKind kind;
};

TEST(PicturePathKind, OpensOnlyADrivesFile) {
    const PicturePathKind local = PicturePathKind::localDrive;
    const PicturePathKind network = PicturePathKind::network;
    const PicturePathKind unusable = PicturePathKind::unusable;
    const PathCase cases[] = {
        {kUnicodeCachePath, local},
        {"C:/Users/a/b.jpg", local},
        {"c:\\a\\\\b.jpg", local},
        {"C:\\a\\.\\b.jpg", local},
        {"C:\\a\\..\\b.jpg", unusable},
        {"C:\\a\\...\\b.jpg", unusable},
        {"C:\\..", unusable},
        {"C:\\a\\b.jpg\\", unusable},
        {"C:\\", unusable},
        {"C:a.jpg", unusable},
        {"C:", unusable},
        {"\\a.jpg", unusable},
        {"a\\b.jpg", unusable},
        {"1:\\a.jpg", unusable},
        {"C:\\a.jpg:stream", unusable},
        {"C:\\a?.jpg", unusable},
        {"C:\\a*.jpg", unusable},
        {"C:\\a|b.jpg", unusable},
        {"C:\\a<b.jpg", unusable},
        {"C:\\a\"b.jpg", unusable},
        {"C:\\a\tb.jpg", unusable},
        {"C:\\a\\CON", unusable},
        {"C:\\a\\nul.jpg", unusable},
        {"C:\\a\\Com1 .txt\\b.jpg", unusable},
        {"C:\\a\\lpt9", unusable},
        {"C:\\a\\console.jpg", local},
        {"C:\\a\\com0.jpg", local},
        {"C:\\\xE4\xBD.jpg", unusable},  // a character cut short: no UTF-8
        {"C:\\\xFF.jpg", unusable},
        {"\\\\nas\\share\\a.jpg", network},
        {"//nas/share/a.jpg", network},
        {"\\/nas\\share\\a.jpg", network},
        {"\\\\?\\UNC\\nas\\share\\a.jpg", network},
        {"\\\\.\\unc\\nas\\share\\a.jpg", network},
        {"\\\\?\\C:\\a.jpg", unusable},
        {"\\\\.\\PhysicalDrive0", unusable},
        {"\\\\.\\C:", unusable},
        {"\\\\?", unusable},
        {"\\\\", unusable},
        {"\\\\\\a.jpg", unusable},
        {"\\??\\C:\\a.jpg", unusable},
        {"file://nas/share/a.jpg", network},
        {"file:////nas/share/a.jpg", network},
        {"FILE://nas/a.jpg", network},
        {"file:///C:/a.jpg", unusable},
        {"file://localhost/C:/a.jpg", unusable},
        {"https://x.cn/a.jpg", unusable},
        {"", unusable},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(picturePathKind(Utf8Text(c.path)), c.kind) << c.path;
    }
}

// A GBK character's second byte may be "\" or "|": the path's characters are stepped through.
TEST(PicturePathKind, StepsThroughGbkCharacters) {
    // In the cases below, a trail byte of 0x5C or 0x7C is part of its character and is taken as
    // neither a separator nor a forbidden "|". A lead byte with no trail at the end makes the path
    // unusable.
    const PathCase cases[] = {
        {"C:\\\xD5\xC5\xC8\xFD\\\xCD\xBC.jpg", PicturePathKind::localDrive},
        {"C:\\\xB1\x5C\\a.jpg", PicturePathKind::localDrive},       // its "\" no separator
        {"C:\\\x95\x7C.jpg", PicturePathKind::localDrive},          // its "|" part of it
        {"C:\\a\\.\xB1\x5C.\\b.jpg", PicturePathKind::localDrive},  // no name of dots alone
        {"C:\\a.jpg\xB1", PicturePathKind::unusable},               // a lead byte cut off
        {"\\\\\xB7\xFE\xCE\xF1\xC6\xF7\\\xB9\xB2\xCF\xED\\a.jpg", PicturePathKind::network},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(picturePathKind(GbkText(c.path)), c.kind) << c.path;
    }
}

// A picture on the network is told as such wherever the copied message names it.
TEST(ChatPictures, ANetworkPictureIsToldInEachPlaceItIsNamed) {
    // The same UNC kind is reported for a path read from a Unicode document, from a GBK document,
    // and from an HTML block's file URL.
    const ChatMessage<Utf8> unicode =
        read<Utf8>(kHeader + pictureElement(u8"\\\\nas\\聊天\\a.jpg") + kClose);
    ASSERT_EQ(unicode.picturePaths.size(), 1u);
    EXPECT_EQ(picturePathKind(unicode.picturePaths[0]), PicturePathKind::network);

    // 服务器 B7FE CEF1 C6F7, 共享 B9B2 CFED
    const ChatMessage<Gbk> gbk =
        read<Gbk>(kHeader + pictureElement("\\\\服务器\\共享\\a.jpg") + kClose);
    ASSERT_EQ(gbk.picturePaths.size(), 1u);
    EXPECT_EQ(gbk.picturePaths[0].bytes(), "\\\\\xB7\xFE\xCE\xF1\xC6\xF7\\\xB9\xB2\xCF\xED\\a.jpg");
    EXPECT_EQ(picturePathKind(gbk.picturePaths[0]), PicturePathKind::network);

    const std::string block = test::browserHtmlBlock("<img src=\"file://nas/share/a.jpg\">");
    const std::vector<Utf8Text> html = localPicturePaths(readHtmlPictures(
        ByteReader(reinterpret_cast<const unsigned char*>(block.data()), block.size()), 1 << 20));
    ASSERT_EQ(html.size(), 1u);
    EXPECT_EQ(html[0].bytes(), "\\\\nas\\share\\a.jpg");
    EXPECT_EQ(picturePathKind(html[0]), PicturePathKind::network);
}

}  // namespace
