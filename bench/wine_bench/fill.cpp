// Ctrl+Shift+V (the window menu's fill) with the clipboard holding a page of text copied by
// mistake, of each kind that costs the promotion reader most: many items, many links, many
// prices, "http" repeated, one long line, each over the 64 KiB the window reads. What is timed
// is the window's longest silence to a message sent every 20 ms, from the fill's start until
// its notice is up; its goal is no silence over 100 ms, which the table shows. Beside it, shown
// only: the silence of the same page written into the copy text box at once, as the fill did
// before it wrote a long text a part at a time.
#include <string>
#include <vector>

#include "app/window_menu.h"
#include "bench/wine_bench/answer_probe.h"
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/fill_silence.h"
#include "bench/wine_bench/tool_actions.h"
#include "platform/text_conversion.h"
#include "tests/support/clipboard.h"
#include "tests/support/data_object.h"

namespace cp::bench {

namespace {

constexpr std::size_t kPage = 70 * 1024;

// Lines made by line(i), each different, until the text is a page long.
template <typename Line>
std::string pageOf(Line line) {
    std::string text;
    for (int i = 0; text.size() < kPage; ++i) text += line(i);
    return text;
}

struct PageKind {
    const char* name;
    std::string text;
};

std::vector<PageKind> pages() {
    return {
        {"many_items", pageOf([](int i) {
             return u8"商品" + std::to_string(i) + u8"\r\n【券后价】" + std::to_string(i % 97) +
                    u8".9元\r\nhttps://m.tb.cn/h.a" + std::to_string(i) + "\r\n";
         })},
        {"many_links",
         pageOf([](int i) { return "https://m.tb.cn/h.L" + std::to_string(i * 7919) + "\r\n"; })},
        {"many_prices", pageOf([](int i) {
             return u8"原价" + std::to_string(i % 1000) + u8".34元 券后" +
                    std::to_string(i % 1000 + 1) + u8".34元\r\n";
         })},
        {"http_repeated", pageOf([](int) { return std::string("http"); })},
        {"one_long_line", pageOf([](int i) {
             return u8"券后" + std::to_string(i % 100) + u8".9元 https://m.tb.cn/h.x" +
                    std::to_string(i) + " ";
         })},
    };
}

void putUnicodeTextOnClipboard(HWND owner, const std::string& utf8) {
    if (!test::putUnicodeTextOnClipboard(wideFromUtf8(Utf8Text(utf8)), owner)) {
        fail("cannot place the text");
    }
}

BOOL CALLBACK considerNotice(HWND window, LPARAM found) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// The notice's dialog, once it is up; none meanwhile.
HWND noticeWindowOf(HWND tool) {
    HWND found = nullptr;
    EnumThreadWindows(GetWindowThreadProcessId(tool, nullptr), considerNotice,
                      reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the tool shows when a fill gave no notice in time: whether it answers, what its
// read-out box says and what the clipboard holds, so that a run that fails says why.
std::string whatTheToolShows(HWND tool) {
    DWORD_PTR answer = 0;
    const bool answers =
        SendMessageTimeoutW(tool, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer) != 0;
    std::wstring readOut(GetWindowTextLengthW(formBox(tool, ControlId::编辑框9)) + 1, L'\0');
    readOut.resize(GetWindowTextW(formBox(tool, ControlId::编辑框9), readOut.data(),
                                  static_cast<int>(readOut.size())));
    std::string formats;
    for (const auto& [format, bytes] : formatsOnClipboard()) {
        formats += " " + std::to_string(format) + ":" + std::to_string(bytes.size());
    }
    return std::string(answers ? "it answers" : "it does not answer") + "; its read-out says \"" +
           utf8FromWide(readOut).bytes() + "\"; the clipboard holds" +
           (formats.empty() ? std::string(" nothing") : formats);
}

}  // namespace

Nanos silenceOfAFill(const Started& tool) {
    AnswerProbe probe(tool.window(), kPatienceMs);
    PostMessageW(tool.window(), WM_SYSCOMMAND, kFillFromClipboardCommand, 0);
    const auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs);
    HWND notice = nullptr;
    while (!(notice = noticeWindowOf(tool.window()))) {
        if (Clock::now() > deadline) {
            fail("the fill showed no notice: " + whatTheToolShows(tool.window()));
        }
        Sleep(5);
    }
    const Nanos silence = probe.stop();
    SendMessageW(notice, WM_COMMAND, IDOK, 0);
    while (noticeWindowOf(tool.window())) Sleep(5);
    return silence;
}

void benchFillBesideAPage(const Started& tool, HWND owner, const std::string& html, int runs,
                          const std::string& name, std::vector<Row>& rows) {
    const std::wstring wide = wideFromUtf8(Utf8Text(kShareTextWithADoubt));
    const std::string text(reinterpret_cast<const char*>(wide.c_str()),
                           (wide.size() + 1) * sizeof(wchar_t));
    const UINT htmlFormat = test::registeredFormat(L"HTML Format");
    std::vector<double> times, textAlone;
    for (int run = 0; run < runs; ++run) {
        if (!test::putOnClipboard({{CF_UNICODETEXT, text}}, owner)) fail("cannot place the text");
        textAlone.push_back(silenceOfAFill(tool));
        if (!test::putOnClipboard({{CF_UNICODETEXT, text}, {htmlFormat, html}}, owner)) {
            fail("cannot place the page");
        }
        times.push_back(silenceOfAFill(tool));
    }
    rows.push_back({name, median(times), "ns", "shown only"});
    rows.push_back({name + "_floor", median(textAlone), "ns", ""});
}

namespace {

Nanos silenceOfAFill(const Started& tool, HWND owner, const std::string& text) {
    putUnicodeTextOnClipboard(owner, text);
    return silenceOfAFill(tool);
}

// The page written into the copy text box in one message: the window's longest silence.
Nanos silenceOfTheTextAtOnce(const Started& tool, const std::string& text) {
    const HWND box = formBox(tool.window(), ControlId::编辑框7);
    setWideText(box, L"");
    AnswerProbe probe(tool.window(), kPatienceMs);
    Sleep(40);  // the probe's first round trips, so that it is sending when the text goes in
    setWideText(box, wideFromUtf8(Utf8Text(text)));
    Sleep(40);
    return probe.stop();
}

}  // namespace

void benchFill(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    silenceOfAFill(tool, owner, kShareTextWithADoubt);  // warm-up
    for (const PageKind& page : pages()) {
        std::vector<double> times, atOnce;
        for (int run = 0; run < runs; ++run) {
            atOnce.push_back(silenceOfTheTextAtOnce(tool, page.text));
            times.push_back(silenceOfAFill(tool, owner, page.text));
        }
        rows.push_back(
            {std::string("fill_silence/") + page.name, median(times), "ns", "shown only"});
        rows.push_back({std::string("fill_silence_floor/") + page.name, median(atOnce), "ns", ""});
    }
}

}  // namespace cp::bench
