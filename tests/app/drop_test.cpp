// Pictures dropped on the window, as each program drags them: files, as Windows hands them over
// with WM_DROPFILES; and through OLE, the data objects built as Explorer, Chrome, Firefox and a
// mail program build them, which the test hands the window's drop target as OLE would. The
// window is built here, in the test's own process, where the test can reach its drop target and
// hold its picture work.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/control_ids.h"
#include "app/main_window.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "desktop.h"
#include "held_work.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"
#include "tests/support/html_format.h"
#include "tests/support/picture_files.h"
#include "tests/support/temporary_folder.h"
#include "user_input.h"
#include "waiting.h"
#include "window_in_this_process.h"

namespace cp::e2e {
namespace {

using C = ControlId;

class DropOnTheWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.made());
        ASSERT_TRUE(tool.window()) << "the window was not shown";
    }
    void TearDown() override { gate.letGo(); }

    // A press of a button, sent: it returns once the window has taken the click.
    void press(ControlId button) const {
        ASSERT_TRUE(sendAndWait(tool.control(button), BM_CLICK, 0, 0).has_value());
    }

    std::optional<std::string> staged() const {
        return readWholeFile(folder.file(L"待发图片.bmp"));
    }
    bool showsPicture() const {
        RECT box{};
        GetWindowRect(tool.control(ControlId::图片框1), &box);
        return !showsOnly(captureScreen(box), faceColour());
    }

    const test::TemporaryFolder folder{L"couponpaste drop " +
                                       std::to_wstring(GetCurrentProcessId()) + L" ✨"};
    HeldWork gate;
    const WindowInThisProcess tool{folder.path(), WorkSeams{&gate}};
};

// Two blocks of colour, left and right.
const test::Picture kPicture = {
    6,
    2,
    {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF, 0xFFFF0000, 0xFFFF0000,
     0xFFFF0000, 0xFF0000FF, 0xFF0000FF, 0xFF0000FF}};

std::string stagedBytesOf(const test::Picture& picture) {
    std::vector<std::uint32_t> rgb;
    for (const std::uint32_t argb : picture.argb) rgb.push_back(argb & 0xFFFFFF);
    const std::vector<unsigned char> bmp = test::bmp24File(picture.width, picture.height, rgb);
    return std::string(bmp.begin(), bmp.end());
}

TEST_F(DropOnTheWindow, TakesTheFirstDroppedFileThatIsAPicture) {
    const std::wstring notes = folder.file(L"说明.txt");
    const std::wstring photo = folder.file(L"主图.gif");
    const std::wstring another = folder.file(L"细节图.png");
    ASSERT_TRUE(test::writeFile(notes, "not a picture"));
    ASSERT_TRUE(test::writeFile(photo, test::gifFile(6, 2, {0xFF0000, 0x0000FF},
                                                     {{{0, 0, 0, 1, 1, 1, 0, 0, 0, 1, 1, 1}}})));
    // A picture too, after the first: green over black, which is not taken.
    const std::string anotherPng =
        test::pngFile({2, 2, {0xFF00FF00, 0xFF00FF00, 0xFF000000, 0xFF000000}});
    ASSERT_FALSE(anotherPng.empty()) << "the PNG encoder failed";
    ASSERT_TRUE(test::writeFile(another, anotherPng));

    EXPECT_TRUE(GetWindowLongPtrW(tool.window(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
        << "the window must take dropped files, as DragAcceptFiles marks it";

    tool.drop({notes, photo, another});

    const std::string expected = stagedBytesOf(kPicture);
    EXPECT_TRUE(eventually([&] { return staged() == expected; })) << "not staged";
    EXPECT_TRUE(eventually([&] { return showsPicture(); })) << "not shown";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

TEST_F(DropOnTheWindow, ADroppedFolderSaysThereIsNoPictureAndKeepsTheOneShown) {
    const std::wstring photo = folder.file(L"主图.png");
    ASSERT_TRUE(test::writeFile(photo, test::pngFile(kPicture)));
    tool.drop({photo});
    const std::string expected = stagedBytesOf(kPicture);
    ASSERT_TRUE(eventually([&] { return staged() == expected; })) << "not staged";

    const std::wstring inner = folder.file(L"图片");
    ASSERT_TRUE(CreateDirectoryW(inner.c_str(), nullptr));
    tool.drop({inner});

    const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
    ASSERT_TRUE(box.has_value()) << "a drop without a picture must be told";
    EXPECT_EQ(utf8FromWide(box->wideText).bytes(), u8"拖进来或复制的文件里没有图片。");
    EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
    ASSERT_TRUE(closeMessageBox(box->dialog));
    EXPECT_EQ(staged(), expected) << "the staging file changed";
    EXPECT_TRUE(showsPicture()) << "the picture shown before is gone";
}

using test::DragOffer;
using Medium = DragOffer::Medium;

UINT format(const wchar_t* name) {
    return test::registeredFormat(name);
}

std::string base64Of(const std::string& bytes) {
    std::string out;
    appendBase64(out, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return out;
}

// A PNG whose header claims 30000 x 30000 pixels.
std::string hugePng() {
    std::string png = test::pngFile(kPicture);
    png.replace(16, 8, std::string("\x00\x00\x75\x30\x00\x00\x75\x30", 8));
    return png;
}

// The web address of a shop's picture, as a browser drags it beside the picture.
const std::wstring kAddress = L"https://img.alicdn.com/imgextra/i1/2200812345678/O1CN01主图.jpg";

struct DropCase {
    const char* what;
    std::vector<DragOffer> offers;
};

// Each program's drag of the same picture: the window takes exactly its pixels.
TEST_F(DropOnTheWindow, TakesThePictureEachProgramDragsAsItDragsIt) {
    const test::Picture picture = test::halves(200);
    const std::string png = test::pngFile(picture);
    ASSERT_FALSE(png.empty()) << "the PNG encoder failed";
    const std::wstring file = folder.file(L"主图.png");
    ASSERT_TRUE(test::writeFile(file, png));
    const std::string html = test::browserHtmlBlock(
        u8"<img src=\"https://img.alicdn.com/imgextra/i1/O1CN01.jpg\" width=\"800\" "
        u8"height=\"800\">");
    const DropCase cases[] = {
        {"Explorer: the file in a list", {{CF_HDROP, test::fileDropList({file})}}},
        {"Chrome: the picture as a file in memory with no size given, its address and its <img>",
         {{format(L"FileGroupDescriptorW"), test::fileGroupDescriptor({L"O1CN01主图.png"})},
          {format(L"FileContents"), png, Medium::global, 0},
          {format(L"UniformResourceLocatorW"), test::wideTextBytes(kAddress)},
          {format(L"HTML Format"), html}}},
        {"Firefox: the picture's file as a stream",
         {{format(L"FileGroupDescriptorW"), test::fileGroupDescriptor({L"主图.png"})},
          {format(L"FileContents"), png, Medium::stream, 0}}},
        {"a mail: a document attached before the picture",
         {{format(L"FileGroupDescriptorW"),
           test::fileGroupDescriptor({L"报价单.docx", L"主图.png"})},
          {format(L"FileContents"), "PK\x03\x04 not a picture", Medium::stream, 0},
          {format(L"FileContents"), png, Medium::stream, 1}}},
        {"an image editor: \"PNG\" alone", {{format(L"PNG"), png}}},
        {"a page: an <img> with a data: picture",
         {{format(L"HTML Format"),
           test::browserHtmlBlock("<img src=\"data:image/png;base64," + base64Of(png) + "\">")}}},
    };
    const std::string expected = stagedBytesOf(picture);
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.what);
        press(C::按钮2);
        const win::ComPtr<IDataObject> data = test::dataObjectOffering(c.offers);
        EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY))
            << "a copy, never a move: the program keeps its picture";
        ASSERT_TRUE(tool.pictureWorkEnded());
        EXPECT_EQ(staged(), expected);
        EXPECT_TRUE(eventually([&] { return showsPicture(); })) << "not shown";
        EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
    }
}

// Firefox deletes the file it dragged half a second after the drop: the window has it open by
// then, however long its worker takes to come to it.
TEST_F(DropOnTheWindow, AFileItsProgramDeletesRightAfterTheDropIsStillTaken) {
    const std::wstring file = folder.file(L"firefox-drag.png");
    ASSERT_TRUE(test::writeFile(file, test::pngFile(kPicture)));
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        {{CF_HDROP, test::fileDropList({file})}, {format(L"PNG"), "a PNG beside it"}});
    gate.hold();
    ASSERT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the drop gave the worker nothing";
    EXPECT_TRUE(DeleteFileW(file.c_str())) << "the window must let its program delete the file";
    gate.letGo();
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), stagedBytesOf(kPicture));
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// A mail dragged with ten documents of 50 MiB each attached before its photo: the drop returns
// having read none of them and hands the worker the work, the window answers while the worker
// is held at its first band, and then only each document's first bytes are read before the photo
// is taken.
TEST_F(DropOnTheWindow, AMailsLargeDocumentsBeforeItsPhotoAreNotReadWholeNorDuringTheDrop) {
    constexpr int kDocuments = 10;
    constexpr std::uint64_t kDocumentSize = std::uint64_t{50} << 20;
    // The most of a file read to judge it: a JPEG's header with its segments.
    constexpr std::uint64_t kMostOfAHeader = std::uint64_t{256} << 10;
    const std::string png = test::pngFile(kPicture);
    ASSERT_FALSE(png.empty()) << "the PNG encoder failed";
    const test::ReadCount documentsRead = std::make_shared<std::atomic<std::uint64_t>>(0);
    const win::ComPtr<IDataObject> data = test::dataObjectOffering(
        test::mailAttachments(kDocuments, kDocumentSize, png, Medium::stream, documentsRead));

    gate.hold();
    ASSERT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_NE(gate.awaitJobAfter(0), 0u) << "the drop gave the worker nothing";
    EXPECT_EQ(documentsRead->load(), 0u) << "the drop read the documents itself";
    EXPECT_TRUE(sendAndWait(tool.window(), WM_NULL, 0, 0).has_value())
        << "the window does not answer while the worker holds the drop";
    gate.letGo();

    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), stagedBytesOf(kPicture));
    EXPECT_TRUE(eventually([&] { return showsPicture(); })) << "not shown";
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
    EXPECT_LE(documentsRead->load(), kDocuments * kMostOfAHeader)
        << "the documents were read past their first bytes";
}

struct TroubleCase {
    const char* what;
    std::vector<DragOffer> offers;
    std::string told;
};

// A drop that gives no picture keeps the picture shown and says why, as a file that gives none.
TEST_F(DropOnTheWindow, ADropThatGivesNoPictureSaysWhyAndKeepsThePictureShown) {
    const std::string png = test::pngFile(kPicture);
    const std::string damaged = png.substr(0, png.size() / 2);
    const std::wstring notes = folder.file(L"说明.txt");
    ASSERT_TRUE(test::writeFile(notes, "not a picture"));
    const TroubleCase cases[] = {
        {"a file in memory, cut off",
         {{format(L"FileGroupDescriptorW"), test::fileGroupDescriptor({L"主图.png"})},
          {format(L"FileContents"), damaged, Medium::global, 0}},
         u8"图片文件不完整或已损坏：主图.png"},
        {"a file in memory too large",
         {{format(L"FileGroupDescriptorW"), test::fileGroupDescriptor({L"主图.png"})},
          {format(L"FileContents"), hugePng(), Medium::stream, 0}},
         u8"图片太大（最多 6400 万像素）：主图.png"},
        {"a file in memory that says it is 600 MB",
         {{format(L"FileGroupDescriptorW"),
           test::fileGroupDescriptor({L"主图.png"}, {std::uint64_t{600} << 20})},
          {format(L"FileContents"), png, Medium::stream, 0}},
         u8"图片文件太大（最多 512 MB）：主图.png"},
        {"a file that is no picture",
         {{CF_HDROP, test::fileDropList({notes})}},
         u8"这个文件不是图片，或者这台电脑打不开这种图片：" + utf8FromWide(notes).bytes()},
        {"\"PNG\" cut off", {{format(L"PNG"), damaged}}, u8"复制的图片不完整或已损坏。"},
        {"\"PNG\" too large",
         {{format(L"PNG"), hugePng()}},
         u8"复制的图片太大（最多 6400 万像素）。"},
        {"a data: picture whose base64 is broken",
         {{format(L"HTML Format"),
           test::browserHtmlBlock("<img src=\"data:image/png;base64,iV*\">")}},
         u8"复制的图片不完整或已损坏。"},
        {"a page's text with no picture",
         {{format(L"HTML Format"), test::browserHtmlBlock(u8"<b>珊瑚绒毛毯</b>")}},
         u8"拖进来的内容里没有图片。"},
    };
    const std::wstring photo = folder.file(L"主图.png");
    ASSERT_TRUE(test::writeFile(photo, png));
    tool.drop({photo});
    ASSERT_TRUE(tool.pictureWorkEnded());
    const std::string expected = stagedBytesOf(kPicture);
    ASSERT_EQ(staged(), expected);
    for (const TroubleCase& c : cases) {
        SCOPED_TRACE(c.what);
        const win::ComPtr<IDataObject> data = test::dataObjectOffering(c.offers);
        EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_COPY));
        const std::optional<MessageBoxView> box = waitForMessageBox(GetCurrentProcessId());
        ASSERT_TRUE(box.has_value()) << "the user must be told";
        EXPECT_EQ(utf8FromWide(box->wideText).bytes(), c.told);
        EXPECT_EQ(utf8FromWide(box->wideTitle).bytes(), u8"错误提示！");
        ASSERT_TRUE(closeMessageBox(box->dialog));
        ASSERT_TRUE(tool.pictureWorkEnded());
        EXPECT_EQ(staged(), expected) << "the staging file changed";
        EXPECT_TRUE(showsPicture()) << "the picture shown before is gone";
    }
}

TEST_F(DropOnTheWindow, ADragThatOffersNoPictureIsRefusedAsItPasses) {
    const win::ComPtr<IDataObject> data =
        test::dataObjectOffering({{CF_UNICODETEXT, test::wideTextBytes(L"珊瑚绒毛毯")}});
    EXPECT_EQ(tool.dragAndDrop(data.get()), static_cast<DWORD>(DROPEFFECT_NONE));
    ASSERT_TRUE(tool.handledEverythingPosted());
    EXPECT_FALSE(hasMessageBox(GetCurrentProcessId()));
}

// The tool only ever copies: a source that allows a move or a link alone is refused, and its
// picture is not taken.
TEST_F(DropOnTheWindow, ASourceThatAllowsNoCopyIsRefused) {
    const std::wstring file = folder.file(L"主图.png");
    ASSERT_TRUE(test::writeFile(file, test::pngFile(kPicture)));
    const win::ComPtr<IDataObject> data =
        test::dataObjectOffering({{CF_HDROP, test::fileDropList({file})}});
    for (const DWORD allowed : {DWORD{DROPEFFECT_MOVE}, DWORD{DROPEFFECT_LINK},
                                DWORD{DROPEFFECT_MOVE | DROPEFFECT_LINK}}) {
        SCOPED_TRACE(allowed);
        EXPECT_EQ(tool.dragAndDrop(data.get(), allowed), static_cast<DWORD>(DROPEFFECT_NONE));
    }
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_FALSE(staged().has_value()) << "a picture the source let no one copy was taken";
    EXPECT_EQ(tool.dragAndDrop(data.get(), DROPEFFECT_COPY | DROPEFFECT_MOVE),
              static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_TRUE(tool.pictureWorkEnded());
    EXPECT_EQ(staged(), stagedBytesOf(kPicture));
}

}  // namespace
}  // namespace cp::e2e
