// What a generate does to know that the staging file still holds the picture shown, for a 4K
// screenshot's file: its stamp looked up (size and times, the file left unopened), against
// writing the file again, which a generate would have to do without it. Shown only beside them:
// the file read back and hashed, the other way to know.
#include <cstdint>
#include <string>

#include "bench/wine_bench/cases.h"
#include "platform/picture/bmp_bytes.h"
#include "platform/picture/staging_file.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp::bench {

namespace {

// FNV-1a over the file's bytes, read a MiB at a time.
std::uint64_t hashOfFile(const std::wstring& path) {
    const win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) fail("cannot read the staging file back");
    std::string buffer(1u << 20, '\0');
    std::uint64_t hash = 14695981039346656037ull;
    DWORD read = 0;
    while (ReadFile(file.get(), &buffer[0], static_cast<DWORD>(buffer.size()), &read, nullptr) &&
           read != 0) {
        for (DWORD i = 0; i < read; ++i) {
            hash = (hash ^ static_cast<unsigned char>(buffer[i])) * 1099511628211ull;
        }
    }
    return hash;
}

}  // namespace

void benchStagingCheck(const BenchFolder& folder, Size size, int runs, std::vector<Row>& rows) {
    const win::GdiObject screenshot = screenshotOf(size, 6);
    const ByteBlock bmp = bitmapToBmpBytes(static_cast<HBITMAP>(screenshot.get()));
    const std::wstring path =
        wideFromSystemCodePage(SystemCodePageText(folder.file("staging-check.bmp")));
    StagingStamp written;
    if (bmp.empty() || !writeWholeFile(path, bmp, &written)) fail("cannot write the 4K file");
    std::vector<double> stampTimes, hashTimes, rewriteTimes;
    for (int run = 0; run < runs; ++run) {
        bool holds = false;
        stampTimes.push_back(timed([&] { holds = stagingStampOf(path) == written; }));
        if (!holds) fail("the file's stamp changed while nothing wrote it");
        std::uint64_t hash = 0;
        hashTimes.push_back(timed([&] { hash = hashOfFile(path); }));
        if (hash == 0) fail("no hash");
        rewriteTimes.push_back(timed([&] {
            if (!writeWholeFile(path, bmp, &written)) fail("cannot write the 4K file again");
        }));
    }
    const std::string name = sizeName(size);
    rows.push_back(
        {"staging_check/stamp_vs_rewrite/" + name, median(stampTimes), "ns", "goal ratio<=0.05"});
    rows.push_back(
        {"staging_check_floor/stamp_vs_rewrite/" + name, median(rewriteTimes), "ns", ""});
    rows.push_back(
        {"staging_check/read_and_hash_vs_rewrite/" + name, median(hashTimes), "ns", "shown only"});
    rows.push_back(
        {"staging_check_floor/read_and_hash_vs_rewrite/" + name, median(rewriteTimes), "ns", ""});
}

}  // namespace cp::bench
