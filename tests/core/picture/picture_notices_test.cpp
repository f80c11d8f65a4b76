// What the user is told about files that gave no picture: one file's own trouble and its
// path, the first picture in trouble among several, or that none of them is a picture.
#include "core/picture/picture_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace cp;
using P = PictureFileProblem;

struct NoticeCase {
    const char* what;
    std::vector<TriedFile> tried;
    std::string told;
};

TEST(PictureNotices, SayWhichFileAndWhy) {
    const std::string noPicture = u8"拖进来或复制的文件里没有图片。";
    const NoticeCase cases[] = {
        {"a file that is no picture",
         {{P::notAPicture, Utf8Text(u8"D:\\图\\说明.txt")}},
         u8"这个文件不是图片，或者这台电脑打不开这种图片：D:\\图\\说明.txt"},
        {"a damaged picture", {{P::damaged, Utf8Text("a.png")}}, u8"图片文件不完整或已损坏：a.png"},
        {"a file that cannot be read",
         {{P::unreadable, Utf8Text("a.png")}},
         u8"图片文件打不开（可能正被其他程序占用，或已被移走、删除）：a.png"},
        {"a picture too large",
         {{P::tooLarge, Utf8Text("a.gif")}},
         u8"图片太大（最多 6400 万像素）：a.gif"},
        {"a file too large by its bytes, as a dragged file announced at 600 MB is",
         {{P::tooManyBytes, Utf8Text(u8"主图.png")}},
         u8"图片文件太大（最多 512 MB）：主图.png"},
        {"no memory for the picture",
         {{P::noMemory, Utf8Text("a.jpg")}},
         u8"内存不足，图片没有取到：a.jpg"},
        {"a folder", {{P::notAFile, Utf8Text("D:\\folder")}}, noPicture},
        {"several, none a picture",
         {{P::notAPicture, Utf8Text("a.txt")}, {P::notAFile, Utf8Text("b")}},
         noPicture},
        {"a file too large by its bytes among several is in trouble",
         {{P::notAFile, Utf8Text("a")}, {P::tooManyBytes, Utf8Text("b.tif")}},
         u8"图片文件太大（最多 512 MB）：b.tif"},
        {"the first picture in trouble among several",
         {{P::notAPicture, Utf8Text("a.txt")},
          {P::tooLarge, Utf8Text("b.png")},
          {P::damaged, Utf8Text("c.png")}},
         u8"图片太大（最多 6400 万像素）：b.png"},
    };
    for (const NoticeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const Notice<Utf8> notice = noticeForFilesWithoutPicture(c.tried);
        EXPECT_EQ(notice.text.bytes(), c.told);
        EXPECT_EQ(notice.title.bytes(), u8"错误提示！");
    }
}

TEST(PictureNotices, SayWhyACopiedPictureGaveNone) {
    const struct {
        P problem;
        const char* told;
    } cases[] = {
        {P::damaged, u8"复制的图片不完整或已损坏。"},
        {P::notAPicture, u8"复制的图片不完整或已损坏。"},
        {P::tooLarge, u8"复制的图片太大（最多 6400 万像素）。"},
        {P::tooManyBytes, u8"复制的图片文件太大（最多 512 MB）。"},
        {P::noMemory, u8"内存不足，复制的图片没有取到。"},
    };
    for (const auto& c : cases) {
        const std::optional<Notice<Utf8>> notice = noticeForCopiedPicture(c.problem);
        ASSERT_TRUE(notice.has_value()) << c.told;
        EXPECT_EQ(notice->text.bytes(), c.told);
        EXPECT_EQ(notice->title.bytes(), u8"错误提示！");
    }
    EXPECT_FALSE(noticeForCopiedPicture(P::none).has_value());
}

// A picture's web address that gave none: the download's trouble, else the bytes' own, and
// always that the picture shown stays.
TEST(PictureNotices, SayWhyAWebPictureGaveNoneAndThatThePictureShownStays) {
    using D = DownloadProblem;
    const std::string stays = u8"图片框里的图片保持不变。";
    const struct {
        D download;
        P picture;
        std::string told;
    } cases[] = {
        {D::cannotConnect, P::none, u8"连不上图片所在的网站（请检查网络），图片没有下载。"},
        {D::refused, P::none, u8"图片所在的网站拒绝了下载（网址可能已经失效），图片没有下载。"},
        {D::tooManyRedirects, P::none, u8"图片的网址转向太多次，图片没有下载。"},
        {D::httpsToHttp, P::none,
         u8"图片的网址从加密的 https 转到了不加密的 http，为了安全，图片没有下载。"},
        {D::untrusted, P::none, u8"图片所在网站的安全证书不受信任，为了安全，图片没有下载。"},
        {D::loginRequired, P::none, u8"图片所在的网站要求登录，图片没有下载。"},
        {D::timedOut, P::none, u8"下载图片超时，图片没有下载完。"},
        {D::tooLarge, P::none, u8"网上的图片文件太大（最多 512 MB），图片没有下载。"},
        {D::noMemory, P::none, u8"内存不足，下载的图片没有取到。"},
        {D::none, P::notAPicture, u8"从网址下载到的不是图片，或者这台电脑打不开这种图片。"},
        {D::none, P::damaged, u8"下载到的图片不完整或已损坏。"},
        {D::none, P::tooLarge, u8"下载到的图片太大（最多 6400 万像素）。"},
        {D::none, P::tooManyBytes, u8"网上的图片文件太大（最多 512 MB），图片没有下载。"},
        {D::none, P::noMemory, u8"内存不足，下载的图片没有取到。"},
        // The download's trouble comes first: no bytes were judged.
        {D::timedOut, P::damaged, u8"下载图片超时，图片没有下载完。"},
    };
    for (const auto& c : cases) {
        const Notice<Utf8> notice = noticeForWebPicture(c.download, c.picture);
        EXPECT_EQ(notice.text.bytes(), c.told + stays);
        EXPECT_EQ(notice.title.bytes(), u8"错误提示！");
    }
}

// A picture taken although nothing beside it reaches an item's size is said to be small, as a
// hint, not an error.
TEST(PictureNotices, SayAPictureIsSmall) {
    const Notice<Utf8> notice = noticeForSmallPicture();
    EXPECT_EQ(notice.text.bytes(),
              u8"没有找到 200×200 像素以上的图片，已取第一张，图片较小，请核对。");
    EXPECT_EQ(notice.title.bytes(), u8"提示");
}

}  // namespace
