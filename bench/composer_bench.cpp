// How long generating a message takes, from a form as the tool's users fill it to one with
// a megabyte of copy text and 64 KiB links, and for an everyday form with emoji the Unicode
// run and its HTML Format block; and how the promotion reader's time grows with its text. Each case
// has a floor measured in the same run: writing the same number of output bytes with plain string
// appends. scripts/bench reports every case as a ratio to its floor; a case named NAME/ARGS has its
// floor in NAME_floor/ARGS, and its label names the ratio it must stay within.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/message/composer.h"
#include "core/message/html_clipboard.h"
#include "core/message/link_rules.h"
#include "core/promotion/reader.h"

namespace {

using namespace cp;

// "夏季新款纯棉短袖T恤男宽松圆领半袖上衣"
constexpr char kTitle[] =
    "\xCF\xC4\xBC\xBE\xD0\xC2\xBF\xEE\xB4\xBF\xC3\xDE\xB6\xCC\xD0\xE4T\xD0\xF4\xC4\xD0\xBF\xED"
    "\xCB\xC9\xD4\xB2\xC1\xEC\xB0\xEB\xD0\xE4\xC9\xCF\xD2\xC2";
// "纯棉面料，透气舒适，领券立减五十元！"
constexpr char kCopyLine[] =
    "\xB4\xBF\xC3\xDE\xC3\xE6\xC1\xCF\xA3\xAC\xCD\xB8\xC6\xF8\xCA\xE6\xCA\xCA\xA3\xAC\xC1\xEC"
    "\xC8\xAF\xC1\xA2\xBC\xF5\xCE\xE5\xCA\xAE\xD4\xAA\xA3\xA1\r\n";
// "C:\Users\推广\CouponPaste"
constexpr char kRunDirectory[] = "C:\\Users\\\xCD\xC6\xB9\xE3\\CouponPaste";

// The Unicode run's form: UTF-8 (u8 literals), with characters GBK lacks.
constexpr char kUnicodeTitle[] = u8"🔥【爆款】夏季新款纯棉短袖T恤男宽松圆领半袖上衣™ • 男女同款";
constexpr char kUnicodeCopyLine[] = u8"✨纯棉面料，透气舒适 👕 领券立减五十元！🎁\r\n";
constexpr char kUnicodeRunDirectory[] = u8"C:\\Users\\推广\\优惠券✨工具";

// The read-out box: it keeps what it is given, as the window's edit box does.
template <class Encoding>
class ReadOutBox : public PreviewSink<Encoding>, public NoticeBox<Encoding> {
  public:
    void clear() override { text.clear(); }
    void append(const Text<Encoding>& more) override { text += more; }
    void show(const Text<Encoding>&, const Text<Encoding>&) override { ++notices; }

    Text<Encoding> text;
    int notices = 0;
};

std::string repeatedTo(const std::string& piece, std::size_t size) {
    std::string out;
    out.reserve(size + piece.size());
    while (out.size() < size) out += piece;
    out.resize(size);
    return out;
}

// A query string of the given length, as trackers make them: many short parameters.
std::string trackingQuery(std::size_t size) {
    return repeatedTo("&spm=a230r.1.14.1&pvid=3f2a9c&scm=1007.13982.82927.0", size);
}

// The seven boxes' bytes, 编辑框1 to 编辑框7.
using Boxes = std::array<std::string, 7>;
constexpr std::size_t kTitleBox = 0;
constexpr std::size_t kCouponLinkBox = 3;
constexpr std::size_t kOrderLinkBox = 4;
constexpr std::size_t kCopyTextBox = 6;

// The boxes as a form of the run's encoding, with a picture.
template <class Encoding>
ComposerInput<Encoding> formOf(const Boxes& boxes) {
    ComposerInput<Encoding> in;
    in.hasPicture = true;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        in.*kComposerFields<Encoding>[i] = Text<Encoding>(boxes[i]);
    }
    return in;
}

// The pages are ASCII, the same bytes in either run.
Boxes everydayBoxes() {
    return {kTitle,
            "129",
            "79",
            couponClaimLink<Gbk>().bytes() + "?sellerId=2200713958888&activityId=8f3c2a1b4d5e6f70",
            mallItemPrefix<Gbk>().bytes() + "spm=a220m.1000858.1000725.1&id=612345678901" +
                trackingQuery(180) + "&skuId=4567890123456",
            "",
            repeatedTo(kCopyLine, 400)};
}

ComposerInput<Gbk> everydayForm() {
    return formOf<Gbk>(everydayBoxes());
}

// The everyday form as the Unicode run gets it; its order link has Chinese in a parameter.
ComposerInput<Utf8> everydayUnicodeForm() {
    Boxes boxes = everydayBoxes();
    boxes[kTitleBox] = kUnicodeTitle;
    boxes[kOrderLinkBox] = mallItemPrefix<Utf8>().bytes() +
                           u8"spm=a220m.1000858.1000725.1&q=纯棉T恤&id=612345678901" +
                           trackingQuery(160) + "&skuId=4567890123456";
    boxes[kCopyTextBox] = repeatedTo(kUnicodeCopyLine, 400);
    return formOf<Utf8>(boxes);
}

// Links grow with the copy text (64 KiB links with 1 MiB of copy text), so every part of
// the work scales with the size and the time should grow in proportion to it.
ComposerInput<Gbk> largeForm(std::size_t copyTextSize) {
    const std::size_t linkSize = copyTextSize / 16;
    Boxes boxes = everydayBoxes();
    boxes[kCouponLinkBox] =
        couponClaimLink<Gbk>().bytes() + "?sellerId=1" + trackingQuery(linkSize);
    boxes[kOrderLinkBox] =
        mallItemPrefix<Gbk>().bytes() + "id=612345678901" + trackingQuery(linkSize);
    boxes[kCopyTextBox] = repeatedTo(kCopyLine, copyTextSize);
    return formOf<Gbk>(boxes);
}

template <class Encoding>
std::size_t inputBytes(const ComposerInput<Encoding>& in) {
    return in.title.size() + in.originalPrice.size() + in.couponPrice.size() +
           in.couponLink.size() + in.orderLink.size() + in.comboLink.size() + in.copyText.size();
}

// The document as the window asks for it: GBK through today's composeMessage, UTF-8
// through the Unicode run's.
GbkText composeDocument(const ComposerInput<Gbk>& in, ReadOutBox<Gbk>& box) {
    return composeMessage(in, GbkText(kRunDirectory), box, box);
}
Utf8Text composeDocument(const ComposerInput<Utf8>& in, ReadOutBox<Utf8>& box) {
    return composeMessage<Utf8>(in, Utf8Text(kUnicodeRunDirectory), box, box).document;
}

template <class Encoding>
void runComposer(benchmark::State& state, const ComposerInput<Encoding>& in) {
    ReadOutBox<Encoding> box;
    std::size_t written = 0;
    for (auto _ : state) {
        const Text<Encoding> document = composeDocument(in, box);
        benchmark::DoNotOptimize(document.bytes().data());
        written = document.size() + box.text.size();
    }
    if (box.notices != 0) state.SkipWithError("the form was refused");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
}

// The least any composer must do: write every byte of the document and the preview once.
template <class Encoding>
void runFloor(benchmark::State& state, const ComposerInput<Encoding>& in) {
    ReadOutBox<Encoding> box;
    const std::string document = composeDocument(in, box).bytes();
    const std::string source = document + box.text.bytes();
    for (auto _ : state) {
        std::string documentCopy;
        std::string previewCopy;
        documentCopy.append(source, 0, document.size());
        previewCopy.append(source, document.size(), std::string::npos);
        benchmark::DoNotOptimize(documentCopy.data());
        benchmark::DoNotOptimize(previewCopy.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void composeEverydayForm(benchmark::State& state) {
    runComposer(state, everydayForm());
    state.SetLabel("goal ratio<=40");
}
void composeEverydayForm_floor(benchmark::State& state) {
    runFloor(state, everydayForm());
}

void composeLargeCopyText(benchmark::State& state) {
    const ComposerInput<Gbk> in = largeForm(static_cast<std::size_t>(state.range(0)));
    runComposer(state, in);
    state.SetComplexityN(static_cast<std::int64_t>(inputBytes(in)));
    state.SetLabel("goal ratio<=4");
}
void composeLargeCopyText_floor(benchmark::State& state) {
    runFloor(state, largeForm(static_cast<std::size_t>(state.range(0))));
}

void composeUnicodeEverydayForm(benchmark::State& state) {
    runComposer(state, everydayUnicodeForm());
    state.SetLabel("goal ratio<=40");
}
void composeUnicodeEverydayForm_floor(benchmark::State& state) {
    runFloor(state, everydayUnicodeForm());
}

// The HTML Format block of the Unicode run's everyday message, from its picture path and body.
ComposedMessage<Utf8> everydayUnicodeMessage() {
    ReadOutBox<Utf8> box;
    return composeMessage<Utf8>(everydayUnicodeForm(), Utf8Text(kUnicodeRunDirectory), box, box);
}

void htmlBlockEverydayForm(benchmark::State& state) {
    const ComposedMessage<Utf8> message = everydayUnicodeMessage();
    std::size_t written = 0;
    for (auto _ : state) {
        const std::string block = htmlClipboardBlock(message.picturePath, message.body);
        benchmark::DoNotOptimize(block.data());
        written = block.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * written));
    state.SetLabel("goal ratio<=40");
}
// The least any writer of the block must do: write each of its bytes once.
void htmlBlockEverydayForm_floor(benchmark::State& state) {
    const ComposedMessage<Utf8> message = everydayUnicodeMessage();
    const std::string source = htmlClipboardBlock(message.picturePath, message.body);
    for (auto _ : state) {
        std::string block;
        block.append(source);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// The promotion reader on the kinds of text that cost it most, each made to the size asked for
// from pieces that all differ, as a page of a promoter's posts copied whole would be.
using Piece = std::string (*)(const std::string& n);

// A title, both prices, a short link, the app's instruction and a blank line.
std::string itemPiece(const std::string& n) {
    return u8"罗技M330静音鼠标 第" + n + u8"款\n原价" + n + u8"元 券后" + n + u8".5元\n" +
           "https://m.tb.cn/h.a" + n + u8"\n复制打开手机淘宝\n\n";
}
std::string linkPiece(const std::string& n) {
    return "https://item.taobao.com/item.htm?id=6123" + n + "&ns=1\n";
}
std::string pricePiece(const std::string& n) {
    return u8"原价" + n + u8".12元 券后" + n + u8".34元\n";
}
std::string httpPiece(const std::string&) {
    return "http";
}
// Prices, words and links, with no line break between them.
std::string longLinePiece(const std::string& n) {
    return u8"原价" + n + u8"元 券后" + n + u8".5元 好物 https://m.tb.cn/h.b" + n + " ";
}

std::string textOf(Piece piece, std::size_t size) {
    std::string out;
    out.reserve(size);
    for (std::size_t n = 1; out.size() < size; ++n) out += piece(std::to_string(n));
    out.resize(size);
    return out;
}

void runReader(benchmark::State& state, Piece piece, std::size_t size) {
    const Utf8Text text(textOf(piece, size));
    for (auto _ : state) {
        const std::optional<PromotionReading> reading = readPromotionText(text);
        benchmark::DoNotOptimize(reading.has_value());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.SetLabel("goal ratio<=10");
}

// The case reads 8 times the text of its floor: a reader linear in its text takes about 8
// times as long.
constexpr std::size_t kGrowth = 8;

void readPromotion(benchmark::State& state, Piece piece) {
    runReader(state, piece, static_cast<std::size_t>(state.range(0)));
}
void readPromotion_floor(benchmark::State& state, Piece piece) {
    runReader(state, piece, static_cast<std::size_t>(state.range(0)) / kGrowth);
}

constexpr int kKiB = 1024;

}  // namespace

BENCHMARK(composeEverydayForm);
BENCHMARK(composeEverydayForm_floor);
BENCHMARK(composeLargeCopyText)
    ->Arg(64 * kKiB)
    ->Arg(256 * kKiB)
    ->Arg(1024 * kKiB)
    ->Complexity(benchmark::oN);
BENCHMARK(composeLargeCopyText_floor)->Arg(64 * kKiB)->Arg(256 * kKiB)->Arg(1024 * kKiB);
BENCHMARK(composeUnicodeEverydayForm);
BENCHMARK(composeUnicodeEverydayForm_floor);
BENCHMARK(htmlBlockEverydayForm);
BENCHMARK(htmlBlockEverydayForm_floor);

// 64 KiB, the most of a text the window reads, against 8 KiB.
#define COUPONPASTE_READER_BENCHMARK(kind, piece)                  \
    BENCHMARK_CAPTURE(readPromotion, kind, piece)->Arg(64 * kKiB); \
    BENCHMARK_CAPTURE(readPromotion_floor, kind, piece)->Arg(64 * kKiB);
COUPONPASTE_READER_BENCHMARK(manyItems, itemPiece)
COUPONPASTE_READER_BENCHMARK(manyLinks, linkPiece)
COUPONPASTE_READER_BENCHMARK(manyPrices, pricePiece)
COUPONPASTE_READER_BENCHMARK(httpRepeated, httpPiece)
COUPONPASTE_READER_BENCHMARK(oneLongLine, longLinePiece)
#undef COUPONPASTE_READER_BENCHMARK

BENCHMARK_MAIN();
