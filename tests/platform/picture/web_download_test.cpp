// A picture downloaded from its web address, against real servers on the loopback address that
// run beside the test program (tests/support/run_with_web_servers.sh): the bytes and the name the
// tool sends; redirects followed up to five, never from https to http; what refuses a download
// (an error status, a certificate the system does not trust, nothing listening, a body larger
// than the cap, from its announced length or while it is read); the time limit; and a download
// no longer wanted, which stops at once. Limits smaller than the tool's show the cap and the
// time limit in a moment; the window's tests use the tool's own. The program trusts the test
// authority while it runs (web_picture_test.cpp).
#include "platform/picture/web_download.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/loopback_web.h"
#include "tests/support/picture_files.h"

namespace cp {
namespace {

const std::wstring kAgent = L"CouponPaste-test/7.8.9";

// Answers as told, and keeps the last progress it saw.
class Watch final : public WorkWatch {
  public:
    explicit Watch(std::function<bool()> wanted = [] { return true; })
        : wanted_(std::move(wanted)) {}
    bool goOn(std::uint64_t done, std::uint64_t total) override {
        ++asked;
        lastDone = done;
        lastTotal = total;
        return wanted_();
    }
    int asked = 0;
    std::uint64_t lastDone = 0;
    std::uint64_t lastTotal = 0;

  private:
    std::function<bool()> wanted_;
};

// The user's proxy settings name a proxy script at this address, as Internet Options keeps them,
// for as long as this lives; the settings as they were come back after.
class ProxyScriptAt {
  public:
    explicit ProxyScriptAt(const std::string& address) {
        if (RegCreateKeyExW(HKEY_CURRENT_USER, kConnections, 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_,
                            nullptr) != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        DWORD size = 0;
        if (RegQueryValueExW(key_, kSettings, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS) {
            before_.emplace(size, '\0');
            RegQueryValueExW(key_, kSettings, nullptr, nullptr,
                             reinterpret_cast<BYTE*>(&(*before_)[0]), &size);
        }
        // The version, a count of changes, the kinds (4: a script's address), then the named
        // proxy, what bypasses it and the script's address, each its length and its bytes.
        std::string settings;
        const auto number = [&settings](std::uint32_t value) {
            for (int i = 0; i < 4; ++i) settings += static_cast<char>((value >> (8 * i)) & 0xFF);
        };
        number(0x46);
        number(1);
        number(4);
        number(0);
        number(0);
        number(static_cast<std::uint32_t>(address.size()));
        settings += address;
        settings.append(32, '\0');
        set_ = RegSetValueExW(key_, kSettings, 0, REG_BINARY,
                              reinterpret_cast<const BYTE*>(settings.data()),
                              static_cast<DWORD>(settings.size())) == ERROR_SUCCESS;
    }
    ~ProxyScriptAt() {
        if (!key_) return;
        if (before_) {
            RegSetValueExW(key_, kSettings, 0, REG_BINARY,
                           reinterpret_cast<const BYTE*>(before_->data()),
                           static_cast<DWORD>(before_->size()));
        } else {
            RegDeleteValueW(key_, kSettings);
        }
        RegCloseKey(key_);
    }
    ProxyScriptAt(const ProxyScriptAt&) = delete;
    ProxyScriptAt& operator=(const ProxyScriptAt&) = delete;

    bool set() const { return set_; }

  private:
    static constexpr const wchar_t* kConnections =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings\\Connections";
    static constexpr const wchar_t* kSettings = L"DefaultConnectionSettings";
    HKEY key_ = nullptr;
    std::optional<std::string> before_;
    bool set_ = false;
};

class WebDownload : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(web.running()) << "start the program with run_with_web_servers.sh";
        ASSERT_TRUE(web.serve(L"pic.png", picture));
    }

    Download download(const std::string& address, const DownloadLimits& limits = {}) {
        Watch watch;
        return downloadPicture(access, Utf8Text(address), kAgent, watch, limits);
    }
    // Downloads from the trusted server work: the system took the test authority.
    bool trustsTheTestAuthority() {
        return download(web.trusted("/files/pic.png")).problem != DownloadProblem::untrusted;
    }

    const test::LoopbackWeb web;
    // What the worker's downloads share.
    WebAccess access;
    const std::string picture = test::pngFile({3, 1, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF}});
};

TEST_F(WebDownload, BringsThePictureBytesAndNamesTheTool) {
    Watch watch;
    const Download got = downloadPicture(access, Utf8Text(web.http("/files/pic.png")), kAgent,
                                         watch, DownloadLimits());
    EXPECT_EQ(got.problem, DownloadProblem::none);
    EXPECT_FALSE(got.stopped);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), picture);
    EXPECT_EQ(watch.lastDone, picture.size()) << "the progress of the last chunk";
    EXPECT_EQ(watch.lastTotal, picture.size()) << "of the length the server announced";
    const std::vector<std::string> asked = web.requests();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "http\t/files/pic.png\tCouponPaste-test/7.8.9");
}

TEST_F(WebDownload, SendsAnAddressBeyondAsciiAsItsBytes) {
    ASSERT_TRUE(web.serve(L"主图1.png", picture));
    const Download got = download(web.http(u8"/files/主图1.png"));
    EXPECT_EQ(got.problem, DownloadProblem::none);
    EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), picture);
}

struct Case {
    const char* what;
    std::string address;
    DownloadProblem problem;
};

void expectEach(const std::vector<Case>& cases, const std::string& picture,
                const DownloadLimits& limits = {}) {
    WebAccess access;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Watch watch;
        const Download got = downloadPicture(access, Utf8Text(c.address), kAgent, watch, limits);
        EXPECT_EQ(got.problem, c.problem);
        EXPECT_FALSE(got.stopped);
        if (c.problem == DownloadProblem::none) {
            EXPECT_EQ(std::string(got.bytes.begin(), got.bytes.end()), picture);
        } else {
            EXPECT_TRUE(got.bytes.empty()) << "no bytes with a problem";
        }
    }
}

TEST_F(WebDownload, FollowsFiveRedirectsAndRefusesASixth) {
    expectEach({{"one", web.http("/redirect/1/pic.png"), DownloadProblem::none},
                {"five, each code, the locations absolute and relative",
                 web.http("/redirect/5/pic.png"), DownloadProblem::none},
                {"six", web.http("/redirect/6/pic.png"), DownloadProblem::tooManyRedirects}},
               picture);
}

// A secure address may go to another secure one or stay, never to http; http may go to https.
TEST_F(WebDownload, NeverFollowsARedirectFromHttpsToHttp) {
    if (!trustsTheTestAuthority()) {
        GTEST_SKIP() << "the system did not take the test authority into its roots, so no "
                        "secure server here is trusted";
    }
    expectEach(
        {{"https", web.trusted("/files/pic.png"), DownloadProblem::none},
         {"https, five redirects", web.trusted("/redirect/5/pic.png"), DownloadProblem::none},
         {"http to https", web.http("/to/https/pic.png"), DownloadProblem::none}},
        picture);
    const std::size_t before = web.requests().size();
    const Download got = download(web.trusted("/to/http/pic.png"));
    EXPECT_EQ(got.problem, DownloadProblem::httpsToHttp);
    EXPECT_TRUE(got.bytes.empty());
    const std::vector<std::string> asked = web.requests();
    for (std::size_t i = before; i < asked.size(); ++i) {
        EXPECT_NE(asked[i].rfind("http\t", 0), 0u) << "the http server was asked: " << asked[i];
    }
}

TEST_F(WebDownload, RefusesWhatBringsNoPictureAndSaysWhy) {
    expectEach({{"not found", web.http("/status/404"), DownloadProblem::refused},
                {"a server error", web.http("/status/500"), DownloadProblem::refused},
                {"a redirect without a location the tool follows", web.http("/status/302"),
                 DownloadProblem::refused},
                {"a certificate the system does not trust", web.untrusted("/files/pic.png"),
                 DownloadProblem::untrusted},
                {"nothing listening", web.closed("/files/pic.png"), DownloadProblem::cannotConnect},
                // Refused from the announced length, before the body: read, the server's
                // silence after its first bytes would end in the time limit instead.
                {"600 MiB announced", web.http("/huge-length"), DownloadProblem::tooLarge},
                {"another scheme", "ftp://127.0.0.1/pic.png", DownloadProblem::refused}},
               picture);
}

TEST_F(WebDownload, StopsABodyLargerThanTheCap) {
    DownloadLimits limits;
    limits.largestBody = 1u << 20;
    const std::string zeros(limits.largestBody, '\0');
    ASSERT_TRUE(web.serve(L"two-mib.bin", std::string(2u << 20, '\x01')));
    expectEach({{"as large as the cap, no length announced", web.http("/stream/1048576"),
                 DownloadProblem::none},
                {"one byte more, no length announced: stopped while it is read",
                 web.http("/stream/1048577"), DownloadProblem::tooLarge},
                {"larger, its length announced", web.http("/files/two-mib.bin"),
                 DownloadProblem::tooLarge}},
               zeros, limits);
}

// A server or a proxy that asks for a Windows logon (NTLM, Negotiate) gets none: not the
// user's own, which Windows would hand out by itself, nor any other.
TEST_F(WebDownload, ALogonAskedForIsNeverGiven) {
    for (const char* path : {"/login/www", "/login/proxy"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(download(web.http(path)).problem, DownloadProblem::loginRequired);
    }
    ASSERT_TRUE(web.wasAsked("/login/www"));
    for (const std::string& request : web.requests()) {
        EXPECT_EQ(request.find("[credentials]"), std::string::npos) << request;
    }
}

// The proxy script the settings name never comes (its server keeps silent): the download gives
// up at its time limit, a stop ends it at once, and a script that did not come is not waited
// for again by the downloads after it. The computer itself is never asked through a proxy, so
// the picture's address is another.
TEST_F(WebDownload, AProxyScriptThatNeverComesIsWaitedForWithinTheLimitAndTheStop) {
    const ProxyScriptAt script(web.http("/stall?proxy-script"));
    ASSERT_TRUE(script.set()) << "the proxy settings could not be changed";
    const Utf8Text elsewhere(u8"http://couponpaste.invalid/主图.png");
    const auto scriptAsked = [this](const std::string& path) {
        int asked = 0;
        for (const std::string& request : web.requests()) {
            if (request.find(path + "\t") != std::string::npos) ++asked;
        }
        return asked;
    };

    WebAccess stopped;
    Watch waiting([&] { return scriptAsked("/stall?proxy-script") == 0; });
    DownloadLimits aMinute;
    aMinute.longestMs = 60000;
    Download got = downloadPicture(stopped, elsewhere, kAgent, waiting, aMinute);
    EXPECT_TRUE(got.stopped) << "a stop while the script is waited for ends the download";
    EXPECT_EQ(scriptAsked("/stall?proxy-script"), 1);

    WebAccess shared;
    DownloadLimits aMoment;
    aMoment.longestMs = 1500;
    Watch watch;
    got = downloadPicture(shared, elsewhere, kAgent, watch, aMoment);
    EXPECT_EQ(got.problem, DownloadProblem::timedOut);
    EXPECT_FALSE(got.stopped);
    EXPECT_EQ(scriptAsked("/stall?proxy-script"), 2);
    got = downloadPicture(shared, elsewhere, kAgent, watch, aMoment);
    EXPECT_NE(got.problem, DownloadProblem::none);
    EXPECT_EQ(scriptAsked("/stall?proxy-script"), 2)
        << "a script that did not come is not waited for again";
}

TEST_F(WebDownload, GivesUpAtTheTimeLimit) {
    DownloadLimits limits;
    limits.longestMs = 1500;
    expectEach(
        {{"a body a byte at a time", web.http("/trickle/pic.png"), DownloadProblem::timedOut},
         {"no answer at all", web.http("/stall?until-the-limit"), DownloadProblem::timedOut}},
        picture, limits);
}

TEST_F(WebDownload, StopsAtOnceWhenNoLongerWanted) {
    Watch before([] { return false; });
    Download got =
        downloadPicture(access, Utf8Text(web.http("/files/unasked.png")), kAgent, before, {});
    EXPECT_TRUE(got.stopped);
    EXPECT_EQ(before.asked, 1) << "asked once, before the first connection";
    EXPECT_FALSE(web.wasAsked("/files/unasked.png")) << "nothing is asked of the server";

    // While the server keeps silent: the time limit is a minute, the stop comes at once.
    const std::string silent = "/stall?until-no-longer-wanted";
    Watch waiting([&] { return !web.wasAsked(silent); });
    DownloadLimits limits;
    limits.longestMs = 60000;
    got = downloadPicture(access, Utf8Text(web.http(silent)), kAgent, waiting, limits);
    EXPECT_TRUE(got.stopped);
    EXPECT_EQ(got.problem, DownloadProblem::none);
    EXPECT_TRUE(got.bytes.empty());
}

}  // namespace
}  // namespace cp
