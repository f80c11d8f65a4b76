// A picture's web address as its request is made, where a redirect sends the next request, and
// a download's announced length.
#include "core/picture/web_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using namespace cp;

WebAddress parts(bool secure, const char* host, std::uint16_t port, const char* target) {
    return WebAddress{secure, host, port, target};
}

void expectParts(const std::optional<WebAddress>& got, const WebAddress& wanted,
                 const std::string& what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_EQ(got->secure, wanted.secure) << what;
    EXPECT_EQ(got->host, wanted.host) << what;
    EXPECT_EQ(got->port, wanted.port) << what;
    EXPECT_EQ(got->target, wanted.target) << what;
}

TEST(WebAddress, SplitsAnAddressAndSendsItsPathInAscii) {
    const struct {
        const char* address;
        WebAddress parts;
    } cases[] = {
        {"https://img.alicdn.com/imgextra/i1/O1CN01_!!2200.jpg",
         parts(true, "img.alicdn.com", 443, "/imgextra/i1/O1CN01_!!2200.jpg")},
        {"http://127.0.0.1:8080/a.png?x=1&y=%20#top",
         parts(false, "127.0.0.1", 8080, "/a.png?x=1&y=%20")},
        {"HTTPS://Img.Example.COM", parts(true, "Img.Example.COM", 443, "/")},
        {"https://host?x=1", parts(true, "host", 443, "/?x=1")},
        {"http://host:/a.gif", parts(false, "host", 80, "/a.gif")},
        {"http://[::1]:81/p.png", parts(false, "::1", 81, "/p.png")},
        // A name and password in the address are never sent.
        {"https://user:secret@host.example/p.webp", parts(true, "host.example", 443, "/p.webp")},
        // Characters beyond ASCII as their UTF-8 bytes, and what a request line may not hold.
        {u8"https://img.example.cn/主图.jpg?名=值",
         parts(true, "img.example.cn", 443, "/%E4%B8%BB%E5%9B%BE.jpg?%E5%90%8D=%E5%80%BC")},
        {"http://h/a\"b<c>d\\e^f`g{h|i}j[k]l",
         parts(false, "h", 80, "/a%22b%3Cc%3Ed%5Ce%5Ef%60g%7Bh%7Ci%7Dj%5Bk%5Dl")},
    };
    for (const auto& c : cases) expectParts(webAddressOf(c.address), c.parts, c.address);
}

TEST(WebAddress, IsNothingForWhatIsNoHttpAddress) {
    const std::string tooLong = "https://h/" + std::string(kLongestWebAddress, 'a');
    const std::string cases[] = {
        "",
        "ftp://h/a.png",
        "file:///C:/a.png",
        "//h/a.png",
        "https://",
        "https:///a.png",
        "http://:80/a.png",
        "http://h:0/a.png",
        "http://h:65536/a.png",
        "http://h:8o/a.png",
        "http://[::1/a.png",
        "http://[::1]x/a.png",
        "http://[g::1]/a.png",
        "http://[::1]]/a.png",
        "http://a%41/a.png",
        "https://h/a b.png",
        "https://h/a\r\nb.png",
        tooLong,
    };
    for (const std::string& c : cases) EXPECT_FALSE(webAddressOf(c).has_value()) << c;
}

TEST(WebAddress, ARedirectGoesWhereItsLocationSaysFromWhereItCame) {
    const WebAddress from = parts(true, "img.example.cn", 443, "/a/b/c.jpg?size=800");
    const struct {
        const char* location;
        WebAddress to;
    } cases[] = {
        {"https://cdn.example.cn/x.jpg", parts(true, "cdn.example.cn", 443, "/x.jpg")},
        {"http://cdn.example.cn:8080/x.jpg", parts(false, "cdn.example.cn", 8080, "/x.jpg")},
        {"//cdn.example.cn/x.jpg", parts(true, "cdn.example.cn", 443, "/x.jpg")},
        {"/x/y.jpg", parts(true, "img.example.cn", 443, "/x/y.jpg")},
        {"d.jpg", parts(true, "img.example.cn", 443, "/a/b/d.jpg")},
        {"./d.jpg?q", parts(true, "img.example.cn", 443, "/a/b/d.jpg?q")},
        {"../d.jpg", parts(true, "img.example.cn", 443, "/a/d.jpg")},
        {"../../../../d.jpg", parts(true, "img.example.cn", 443, "/d.jpg")},
        {"/x/./y/../z/", parts(true, "img.example.cn", 443, "/x/z/")},
        {"..", parts(true, "img.example.cn", 443, "/a/")},
        {"?size=400", parts(true, "img.example.cn", 443, "/a/b/c.jpg?size=400")},
        {"#part", parts(true, "img.example.cn", 443, "/a/b/c.jpg?size=800")},
        {u8"  /图 1.jpg\t", parts(true, "img.example.cn", 443, "/%E5%9B%BE%201.jpg")},
    };
    for (const auto& c : cases) expectParts(redirectTarget(from, c.location), c.to, c.location);
    // Without a scheme of its own, a location keeps the scheme it came from.
    expectParts(redirectTarget(parts(false, "h", 80, "/"), "//cdn.example.cn/x.jpg"),
                parts(false, "cdn.example.cn", 80, "/x.jpg"), "from http");
}

TEST(WebAddress, ARedirectToWhatTheToolDoesNotFollowGoesNowhere) {
    const WebAddress from = parts(false, "h", 80, "/a.jpg");
    for (const char* location :
         {"", "  ", "ftp://h/a.jpg", "data:image/png;base64,iVBO", "javascript:alert(1)",
          "file:///C:/a.png", "https://", "/a\r\nSet-Cookie: x=1", "//:80/a.jpg"}) {
        EXPECT_FALSE(redirectTarget(from, location).has_value()) << location;
    }
}

TEST(WebAddress, WritesTheAddressWholeAgain) {
    EXPECT_EQ(wholeAddress(parts(true, "h.cn", 443, "/a.jpg?x")), "https://h.cn/a.jpg?x");
    EXPECT_EQ(wholeAddress(parts(false, "h.cn", 8080, "/")), "http://h.cn:8080/");
    EXPECT_EQ(wholeAddress(parts(false, "::1", 80, "/a")), "http://[::1]/a");
}

TEST(WebAddress, TellsTheComputerItselfFromOtherHosts) {
    for (const char* host : {"localhost", "LocalHost", "127.0.0.1", "127.1.2.3", "::1"}) {
        EXPECT_TRUE(isLoopback(parts(false, host, 80, "/"))) << host;
    }
    for (const char* host : {"127.0.0.1.example.com", "128.0.0.1", "localhost.example.com",
                             "img.alicdn.com", "127..0.1", "127.0.0.", "::2", "10.0.0.1"}) {
        EXPECT_FALSE(isLoopback(parts(false, host, 80, "/"))) << host;
    }
}

TEST(WebAddress, ReadsAnAnnouncedLength) {
    EXPECT_EQ(contentLength("0"), std::optional<std::uint64_t>(0));
    EXPECT_EQ(contentLength(" 536870913 "), std::optional<std::uint64_t>(536870913));
    EXPECT_EQ(contentLength("99999999999999999999999"),
              std::optional<std::uint64_t>(~std::uint64_t{0}));
    for (const char* value : {"", " ", "-1", "12a", "1 2", "0x10", "+5"}) {
        EXPECT_FALSE(contentLength(value).has_value()) << value;
    }
}

}  // namespace
