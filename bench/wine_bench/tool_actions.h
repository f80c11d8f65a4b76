// The tool driven as its users drive it: a paste pressed until the picture is staged, the form
// filled, a generate pressed until its message is published, and what the clipboard then holds.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "app/control_ids.h"
#include "bench/wine_bench/bench_folder.h"
#include "bench/wine_bench/other_windows.h"
#include "bench/wine_bench/pictures.h"
#include "platform/scoped_handles.h"
#include "tests/support/clipboard.h"
#include "tests/support/form_fields.h"

namespace cp::bench {

void putOnClipboard(HWND owner, win::GdiObject bitmap);

void putTextOnClipboard(HWND owner, const std::string& text);

// One press of the paste button until the staging file holds the whole picture, of
// stagedBytes bytes (the tool's worker writes it once the press has handed it the picture).
Nanos timePaste(const Started& tool, const BenchFolder& folder, size_t stagedBytes);

// A form's boxes; its copy text is written apart, at the length a case needs.
using Form = test::FormFields<const char*>;

// A product as the tool's users fill it in, links copied from the marketplace's pages.
inline const Form& kEverydayForm = test::kBlanketForm;

// Copy text of the given length: lines as the users write them, GBK and ASCII mixed.
std::string copyTextOf(size_t length);

// The everyday form's title and copy text as promoters write them, with characters GBK lacks.
inline const std::wstring kEmojiTitle = L"🔥【冬季新款】加厚珊瑚绒毛毯™ 双人床盖毯 • 法兰绒午睡毯子";
inline const std::wstring kEmojiCopyText =
    L"✅ 天冷了，盖上就不想起床！\r\n👉 领券立减90元，手慢无 ❤\r\n€ Soft & warm. "
    L"🛏️";

HWND formBox(HWND mainWindow, ControlId id);

// The six boxes from form, and copyText into the seventh.
void fillForm(HWND mainWindow, const Form& form, const std::string& copyText);

test::ClipboardBlocks formatsOnClipboard();

// Until the clipboard offers an HTML Format, within patienceMs; false when it did not. The
// changes are counted before each look, so that one coming between the look and the wait is
// not missed.
bool publishedWithin(test::ClipboardListener& clipboard, DWORD patienceMs);

// A press of the generate button until the clipboard holds its message (the worker publishes
// it once the press has handed it over); the clipboard must hold no message before.
void pressGenerateAndWait(HWND button, test::ClipboardListener& clipboard);

// The kind of picture an HTML Format block carries inside it, and where its base64 begins;
// nothing when it carries none.
struct CarriedPicture {
    WebKind kind;
    size_t base64At;
};
template <class Bytes>
std::optional<CarriedPicture> carriedPicture(const Bytes& html) {
    const std::pair<WebKind, std::string> opens[] = {
        {WebKind::png, "<img src=\"data:image/png;base64,"},
        {WebKind::jpeg, "<img src=\"data:image/jpeg;base64,"}};
    for (const auto& [kind, open] : opens) {
        const auto at = std::search(html.begin(), html.end(), open.begin(), open.end());
        if (at != html.end()) {
            return CarriedPicture{kind, static_cast<size_t>(at - html.begin()) + open.size()};
        }
    }
    return std::nullopt;
}

// What the screen shows of the tool's window with a generated message in it, tiled to fill
// size: a screenshot of text and flat colour, as a user cuts one.
win::GdiObject windowScreenshot(const BenchFolder& folder, Size size);

}  // namespace cp::bench
