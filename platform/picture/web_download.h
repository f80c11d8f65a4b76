// A picture's bytes downloaded from its web address, as a careful Windows program downloads:
// WinHTTP, loaded from the system folder only (platform/picture/win_http.h), with the system's
// proxy settings (automatic proxy scripts included, found within the download's time limit; the
// computer itself never through a proxy), the user's logon never given to anyone (a server or
// proxy that asks for one is refused), the protocols Windows offers, https with the server's
// certificate chain and name checked by the system (revocation not asked, as browsers mostly
// do not for such fetches),
// only http and https, redirects followed by hand (at most kMostRedirects, never from https to
// http), a time limit for the whole download, connecting included, and the body capped. The
// bytes stay in memory: nothing is written to disk here. Whether they are a picture is for
// their header and a decoder to tell, never the type the server declares.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "core/picture/banded_work.h"
#include "core/text/bytes.h"
#include "core/text/encodings.h"
#include "core/picture/picture_notices.h"
#include "platform/picture/picture_file.h"
#include "platform/picture/web_access.h"

namespace cp {

// A download that has not ended after this long, connecting included, is given up.
inline constexpr DWORD kLongestDownloadMs = 15000;
// The redirects followed for one picture; one more is refused.
inline constexpr int kMostRedirects = 5;

struct DownloadLimits {
    DWORD longestMs = kLongestDownloadMs;
    // A body announced or found larger than this is refused; by default the largest picture
    // file the tool reads.
    std::uint64_t largestBody = kLargestPictureFile;
};

struct Download {
    // The body of the answer that ended the redirects; empty unless the download succeeded.
    ByteBlock bytes;
    DownloadProblem problem = DownloadProblem::none;
    // The watch stopped the work: no bytes, and nothing to tell.
    bool stopped = false;
};

// Downloads address (an http: or https: address, core/picture/picture_address.h), sending userAgent
// (the tool's name and version), with what the worker's downloads share in web. Asks watch
// before the first connection (the time limit starts after it), then at least every tenth of a
// second while it waits (for a proxy script, the name, the connection, the request's sending,
// the answer's headers and its body) and after every chunk it reads, with the bytes read so far
// of those the server announced (0: none announced); a false answer stops the download at once.
// Runs on a worker: it waits for the network. Never throws.
Download downloadPicture(WebAccess& web, const Utf8Text& address, const std::wstring& userAgent,
                         WorkWatch& watch, const DownloadLimits& limits = DownloadLimits());

}  // namespace cp
