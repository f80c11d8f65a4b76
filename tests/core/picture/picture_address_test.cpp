// A text that is one web address of a picture, and the texts that are not.
#include "core/picture/picture_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/picture/web_address.h"

namespace {

using namespace cp;

TEST(PictureAddress, GivesOneHttpOrHttpsAddressWithoutTheSpaceAroundIt) {
    const struct {
        const char* text;
        const char* address;
    } cases[] = {
        {"https://img.alicdn.com/imgextra/i1/2200/O1CN01abc_!!2200.jpg",
         "https://img.alicdn.com/imgextra/i1/2200/O1CN01abc_!!2200.jpg"},
        {"  http://127.0.0.1:8080/a.png\r\n", "http://127.0.0.1:8080/a.png"},
        {"\thttps://gw.alicdn.com/tfs/TB1.jpg_400x400q90.jpg?x=1&y=2#top \n",
         "https://gw.alicdn.com/tfs/TB1.jpg_400x400q90.jpg?x=1&y=2#top"},
        {"HTTPS://Img.Example.COM", "HTTPS://Img.Example.COM"},
        {"http://[::1]:80/p.png", "http://[::1]:80/p.png"},
        {"https://user:secret@host.example/p.webp", "https://user:secret@host.example/p.webp"},
        {u8"http://例子.中国/图片.jpg", u8"http://例子.中国/图片.jpg"},
        {"http://host:/a.gif", "http://host:/a.gif"},
        {"https://host?x", "https://host?x"},
    };
    for (const auto& c : cases) {
        const std::optional<Utf8Text> address = pictureAddress(Utf8Text(c.text));
        ASSERT_TRUE(address.has_value()) << c.text;
        EXPECT_EQ(address->bytes(), c.address);
        EXPECT_TRUE(webAddressOf(address->bytes()).has_value()) << c.text;
    }
}

TEST(PictureAddress, IsNothingForAnyOtherText) {
    const char* const cases[] = {
        "",
        " \r\n ",
        "ftp://img.example.com/a.png",
        "file:///C:/a.png",
        "data:image/png;base64,iVBORw0KGgo=",
        "javascript:alert(1)",
        "//img.alicdn.com/a.jpg",
        "img.alicdn.com/a.jpg",
        "https:img.alicdn.com/a.jpg",
        "https://",
        "https:///a.jpg",
        "http://:80/a.png",
        "http://user@/a.png",
        "http://host:8o/a.png",
        "http://host:65536/a.png",
        "http://[::1/a.png",
        "http://[]/a.png",
        "http://[g::1]/a.png",
        "http://a<b>/a.png",
        "https://a.com/b c.jpg",
        "https://a.com/b\tc.jpg",
        "https://a.com/a.jpg\r\nhttps://b.com/b.jpg",
        "https://a.com/a\x7F.jpg",
        u8"https://a.com/a\u3000.jpg",
        u8"https://a.com/a\u00A0.jpg",
        u8"https://a.com/a\u0085.jpg",
        u8"看这个 https://a.com/a.jpg",
        "<https://a.com/a.jpg>",
    };
    for (const char* text : cases) {
        EXPECT_FALSE(pictureAddress(Utf8Text(text)).has_value()) << text;
    }
}

// An address the downloader would refuse is no picture's address: one grammar for both.
TEST(PictureAddress, IsNothingWhereTheDownloaderRefusesTheAddress) {
    const std::string cases[] = {
        "http://a%41/x",           "http://host:0/a.png",
        "http://host:99999/a.png", "http://host:80a/a.png",
        "http://host:+80/a.png",   "http://a\"b/a.png",
        "http://a`b/a.png",        "http://a{b}/a.png",
        "http://a^b/a.png",        "http://[fe80::1%25eth0]/a.png",
        "http://[::1]x/a.png",     "https://h/" + std::string(kLongestWebAddress, 'a'),
    };
    for (const std::string& text : cases) {
        EXPECT_FALSE(pictureAddress(Utf8Text(text)).has_value()) << text;
        EXPECT_FALSE(webAddressOf(text).has_value()) << text;
    }
}

}  // namespace
