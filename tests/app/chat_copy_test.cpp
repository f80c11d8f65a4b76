// A message copied in a chat program, as promoters take an item from another group: its two
// rich-edit documents (written here as the tool writes its own), the "HTML Format" whose <img>
// points at the same cached file, and the plain text. Ctrl+Shift+V fills the form from the text
// and takes the message's picture from the chat program's cache: a face before it is passed
// over, the file's bytes decide its kind whatever its extension, a file gone or damaged is told
// and a picture on a network share is never opened.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "expected_documents.h"
#include "platform/text_conversion.h"
#include "share_text.h"
#include "started_tool.h"
#include "test_pictures.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/picture_files.h"
#include "user_input.h"

namespace cp::e2e {
namespace {

using C = ControlId;

// Which places of the copy name the pictures.
enum Places : unsigned { unicodeDocument = 1, gbkDocument = 2, html = 4 };

std::string fileUrlOf(const std::wstring& path) {
    std::string url = "file:///";
    const Utf8Text utf8 = utf8FromWide(path);
    for (const unsigned char c : utf8.bytes()) {
        if (c == '\\') {
            url += '/';
        } else if (std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':') {
            url += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            url += escaped;
        }
    }
    return url;
}

// The copy on the clipboard: the share text, and the paths in the places asked for.
bool putChatCopyOnClipboard(unsigned places, const std::vector<std::wstring>& paths,
                            const std::vector<std::string>& htmlSources = {}) {
    std::string elements, fragment;
    for (const std::wstring& path : paths) {
        elements += imageElement(utf8FromWide(path).bytes());
        fragment += "<img src=\"" + fileUrlOf(path) + "\">";
    }
    for (const std::string& source : htmlSources) fragment += "<img src=\"" + source + "\">";
    const std::string document = richDocument(elements + textElement(kShareText));
    const Utf8Text utf8Document(document);
    const Utf8Text shareText(kShareText);
    const std::wstring text = wideFromUtf8(shareText);
    test::ClipboardBlocks blocks;
    if (places & unicodeDocument) {
        blocks.push_back({test::registeredFormat(L"QQ_Unicode_RichEdit_Format"), document});
    }
    if (places & gbkDocument) {
        blocks.push_back(
            {test::registeredFormat(L"QQ_RichEdit_Format"), gbkFromUtf8(utf8Document).bytes()});
    }
    if (places & html) {
        blocks.push_back(
            {test::registeredFormat(L"HTML Format"), test::browserHtmlBlock(fragment)});
    }
    blocks.push_back({CF_UNICODETEXT, std::string(reinterpret_cast<const char*>(text.c_str()),
                                                  (text.size() + 1) * sizeof(wchar_t))});
    return test::putOnClipboard(blocks);
}

class ChatCopy : public StartedTool {
  protected:
    void SetUp() override {
        StartedTool::SetUp();
        if (HasFatalFailure()) return;
        // A cache folder whose name GBK lacks, and one it has, for the GBK document.
        cache = tool.folder().widePath() + L"\\Image\\缓存🐼";
        gbkCache = tool.folder().widePath() + L"\\Image\\聊天缓存";
        ASSERT_TRUE(CreateDirectoryW((tool.folder().widePath() + L"\\Image").c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(cache.c_str(), nullptr));
        ASSERT_TRUE(CreateDirectoryW(gbkCache.c_str(), nullptr));
        photo = cache + L"\\{5F2A-09}.jpg";
        gbkPhoto = gbkCache + L"\\{5F2A-0A}.jpg";
        face = cache + L"\\face.png";
        damaged = cache + L"\\{C0DE}.jpg";
        gone = cache + L"\\{D1E5}.jpg";
        const std::string png = test::pngFile(kPhoto);
        ASSERT_TRUE(test::writeFile(photo, png));
        ASSERT_TRUE(test::writeFile(gbkPhoto, png));
        ASSERT_TRUE(test::writeFile(face, test::pngFile(test::shaded(40))));
        ASSERT_TRUE(test::writeFile(damaged, png.substr(0, png.size() / 2)));
    }

    // Ctrl+Shift+V until the title is filled.
    void fill() {
        ASSERT_TRUE(tool.keyWith(VK_CONTROL, VK_SHIFT, 'V'));
        ASSERT_TRUE(eventually([&] {
            return utf8FromWide(tool.wideText(C::编辑框1)).bytes() == u8"集木优品…面巾纸 【包邮】";
        })) << "the fields were not filled";
    }

    // The item's picture, a PNG that the chat program keeps as .jpg; the face is of 40 x 40.
    const test::Picture kPhoto = test::shaded(240);
    std::wstring cache, gbkCache, photo, gbkPhoto, face, damaged, gone;
};

struct TakenCase {
    const char* what;
    unsigned places;
    std::vector<std::wstring> paths;
};

TEST_F(ChatCopy, AFillTakesTheMessagesPictureFromTheChatProgramsCache) {
    const TakenCase cases[] = {
        {"both documents, the HTML and the text", unicodeDocument | gbkDocument | html, {gbkPhoto}},
        {"the Unicode document alone", unicodeDocument, {photo}},
        {"the GBK document alone", gbkDocument, {gbkPhoto}},
        {"the HTML alone", html, {photo}},
        {"a face before the picture", unicodeDocument | html, {face, photo}},
    };
    const std::string expected = test::stagedBmpOf(kPhoto);
    for (const TakenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pastePicture(tool, patternBitmap(40, 30, screenDepth())));
        ASSERT_TRUE(putChatCopyOnClipboard(c.places, c.paths));
        fill();
        // The fill hands the worker its picture as it fills the fields.
        EXPECT_TRUE(
            eventually([&] { return readWholeFile(tool.folder().wideStagingFile()) == expected; },
                       kWorkPatience))
            << "the staging file does not hold the message's picture";
        ASSERT_TRUE(tool.pictureWorkEnded());
        ASSERT_TRUE(tool.handledEverythingPosted());
        EXPECT_FALSE(hasMessageBox(tool.processId())) << "nothing to tell";
    }
}

struct ToldCase {
    const char* what;
    unsigned places;
    std::vector<std::wstring> paths;
    std::vector<std::string> htmlSources;
    std::string told;
};

// The fields are filled all the same; the picture shown before stays.
TEST_F(ChatCopy, APictureNotToBeHadIsToldAndThePictureShownStays) {
    const std::string onTheNetwork =
        u8"消息里的图片在网络共享文件夹里，为了安全没有打开，请把图片保存到电脑上再拖进来。";
    const ToldCase cases[] = {
        {"a file the chat program cleared",
         unicodeDocument,
         {gone},
         {},
         u8"图片文件已经不在了（可能已被聊天软件清理或被删除）：" + utf8FromWide(gone).bytes()},
        {"a damaged picture",
         unicodeDocument | html,
         {damaged},
         {},
         u8"图片文件不完整或已损坏：" + utf8FromWide(damaged).bytes()},
        {"a network path in the Unicode document",
         unicodeDocument,
         {L"\\\\nas\\共享\\缓存\\a.jpg"},
         {},
         onTheNetwork},
        {"a network path in the GBK document",
         gbkDocument,
         {L"\\\\nas\\共享\\缓存\\a.jpg"},
         {},
         onTheNetwork},
        {"a network path in the HTML", html, {}, {"file://nas/share/a.jpg"}, onTheNetwork},
    };
    for (const ToldCase& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(pastePicture(tool, patternBitmap(40, 30, screenDepth())));
        const std::optional<std::string> shown = readWholeFile(tool.folder().wideStagingFile());
        ASSERT_TRUE(putChatCopyOnClipboard(c.places, c.paths, c.htmlSources));
        fill();
        const std::optional<MessageBoxView> box = waitForMessageBox(tool.processId());
        ASSERT_TRUE(box.has_value()) << "the user must hear why there is no picture";
        EXPECT_EQ(utf8FromWide(box->wideText).bytes(), c.told);
        ASSERT_TRUE(closeMessageBox(box->dialog));
        ASSERT_TRUE(tool.pictureWorkEnded());
        EXPECT_EQ(readWholeFile(tool.folder().wideStagingFile()), shown)
            << "the picture shown stays, and its file";
    }
}

// The paste button with such a copy on the clipboard, and no bitmap beside it, takes its
// picture the same way.
TEST_F(ChatCopy, ThePasteButtonTakesTheMessagesPicture) {
    ASSERT_TRUE(putChatCopyOnClipboard(unicodeDocument | html, {face, photo}));
    const std::optional<std::string> staged = pasteFromClipboard(tool);
    ASSERT_TRUE(staged.has_value()) << "nothing was staged";
    EXPECT_TRUE(*staged == test::stagedBmpOf(kPhoto));
}

}  // namespace
}  // namespace cp::e2e
