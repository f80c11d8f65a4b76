// A generate, from the press of its button until the clipboard holds the message, against the
// least any generate must do: a press of a button, the same preview set into an edit box like
// the read-out box, the same formats put on the clipboard in one open, one round trip to the
// tool. For an everyday form, the same with emoji in its title and copy text, and 256 KiB and
// 1 MiB of copy text; per MiB, a generate with 1 MiB of copy text against one with 256 KiB, per
// byte. With a 4K picture, against the generate's floor with the same formats plus the base64 of
// the picture the HTML carries; and, shown only, against the same generate without one.
#include "bench/wine_bench/cases.h"
#include "bench/wine_bench/tool_actions.h"
#include "core/message/html_clipboard.h"
#include "core/text/base64.h"
#include "tests/support/picture_files.h"

namespace cp::bench {

namespace {

// What a generate left behind: the read-out box's text and the clipboard's formats, in the
// order the tool stores them.
struct Generated {
    std::string preview;
    test::ClipboardBlocks formats;
};

// The formats, each plus one zero byte, in one open of the clipboard.
void putFormatsOnClipboard(HWND owner, const test::ClipboardBlocks& formats) {
    if (!test::putOnClipboard(formats, owner)) fail("cannot place the message");
}

// An edit box like the read-out box and a button like the generate button, shown (edit boxes
// cost more then), in a window of the bench below the tool's, so neither covers the other.
class FloorReadOut {
  public:
    FloorReadOut()
        : frame_(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, "STATIC", "",
                                 WS_POPUP | WS_VISIBLE, 0, GetSystemMetrics(SM_CYSCREEN) - 208,
                                 GetSystemMetrics(SM_CXSCREEN), 208, nullptr, nullptr, nullptr,
                                 nullptr)),
          box_(CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                               WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_LEFT | ES_MULTILINE |
                                   ES_WANTRETURN | ES_AUTOVSCROLL,
                               16, 4, 840, 200, frame_.get(), nullptr, nullptr, nullptr)),
          button_(CreateWindowExA(0, "BUTTON", "generate", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                                  872, 84, 232, 40, frame_.get(), nullptr, nullptr, nullptr)) {
        if (!box_ || !button_) fail("cannot make the floor's controls");
        for (HWND control : {box_.get(), button_.get()}) {
            SendMessageA(control, WM_SETFONT,
                         reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
        }
        SendMessageA(box_.get(), EM_SETLIMITTEXT, 0, 0);
    }
    HWND button() const { return button_.get(); }
    HWND box() const { return box_.get(); }
    HWND owner() const { return frame_.get(); }

    // Paints what the last change left to paint, as the tool does once its handler returns.
    void settle() const {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    }

  private:
    win::Window frame_;
    win::Window box_;
    win::Window button_;
};

// The least a generate must do: take the press of its button, show the preview, publish the
// message in its formats and answer the caller.
void generateFloor(const FloorReadOut& readOut, const Generated& expected, HWND tool) {
    SendMessageA(readOut.button(), BM_CLICK, 0, 0);
    SetWindowTextA(readOut.box(), expected.preview.c_str());
    putFormatsOnClipboard(readOut.owner(), expected.formats);
    roundTrip(tool);
}

Nanos timeGenerate(const Started& tool, const Generated& expected,
                   test::ClipboardListener& clipboard) {
    const HWND button = controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1);
    const HWND readOut = controlOf(tool.window(), ControlId::分组框3, ControlId::编辑框9);
    const Nanos time = timed([&] { pressGenerateAndWait(button, clipboard); });
    if (formatsOnClipboard() != expected.formats || textOf(readOut) != expected.preview)
        fail("a generate published another document or preview");
    if (!waitUntilPainted(tool.window())) fail("the preview was never shown");
    return time;
}

struct GenerateTimes {
    double tool;
    double floor;
};

// The form filled in as it stands: the bench times what follows.
GenerateTimes benchGenerateCase(const Started& tool, HWND owner, int runs) {
    test::ClipboardListener clipboard;
    if (!clipboard.listening()) fail("cannot listen to the clipboard");
    putTextOnClipboard(owner, "before generating");
    pressGenerateAndWait(controlOf(tool.window(), ControlId::分组框2, ControlId::按钮1),
                         clipboard);  // warm-up
    const Generated expected{
        textOf(controlOf(tool.window(), ControlId::分组框3, ControlId::编辑框9)),
        formatsOnClipboard()};
    if (expected.formats.empty() || expected.preview.empty()) fail("the form was refused");
    const FloorReadOut readOut;
    std::vector<double> times, floor;
    for (int run = 0; run < runs; ++run) {
        putTextOnClipboard(owner, "before generating");
        floor.push_back(timed([&] { generateFloor(readOut, expected, tool.window()); }));
        readOut.settle();
        putTextOnClipboard(owner, "before generating");
        times.push_back(timeGenerate(tool, expected, clipboard));
    }
    return {median(times), median(floor)};
}

// The base64 of the picture (a PNG or a JPEG) that the HTML Format of the last generate carries.
Nanos timeBase64OfThePicture() {
    const test::ClipboardBlocks formats = formatsOnClipboard();
    const auto html = std::find_if(formats.begin(), formats.end(), [](const auto& format) {
        return format.first == RegisterClipboardFormatA("HTML Format");
    });
    const std::optional<CarriedPicture> carried =
        html == formats.end() ? std::nullopt : carriedPicture(html->second);
    if (!carried) fail("the HTML carries no picture");
    const size_t end = html->second.find('"', carried->base64At);
    const std::optional<std::string> picture =
        test::fromBase64(html->second.substr(carried->base64At, end - carried->base64At));
    if (!picture) fail("the HTML's picture is no base64");
    std::string out;
    return timed([&] {
        appendBase64(out, reinterpret_cast<const unsigned char*>(picture->data()), picture->size());
    });
}

}  // namespace

void benchGenerate(const BenchFolder& folder, HWND owner, int runs, std::vector<Row>& rows) {
    Started tool(folder.file(kTool));
    tool.waitUntilReady();
    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    const GenerateTimes withoutPicture = benchGenerateCase(tool, owner, runs);
    putOnClipboard(owner, screenshotOf({3840, 2160}, 5));
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));
    const GenerateTimes with4K = benchGenerateCase(tool, owner, runs);
    // The least such a generate must do: the generate's floor with the same formats, the HTML
    // with the picture inside, and the base64 of the picture's PNG.
    rows.push_back(
        {"generate/everyday_form_with_a_4K_picture", with4K.tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"generate_floor/everyday_form_with_a_4K_picture",
                    with4K.floor + timeBase64OfThePicture(), "ns", ""});
    rows.push_back({"generate/with_a_4K_picture_vs_without", with4K.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/with_a_4K_picture_vs_without", withoutPicture.tool, "ns", ""});

    putOnClipboard(owner, screenshotOf({1920, 1080}, 3));
    press(controlOf(tool.window(), ControlId::分组框1, ControlId::按钮3));  // with its picture

    fillForm(tool.window(), kEverydayForm, copyTextOf(160));
    const GenerateTimes form = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/everyday_form", form.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/everyday_form", form.floor, "ns", ""});

    setWideText(formBox(tool.window(), ControlId::编辑框1), kEmojiTitle);
    setWideText(formBox(tool.window(), ControlId::编辑框7), kEmojiCopyText);
    const GenerateTimes emoji = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/everyday_form_with_emoji", emoji.tool, "ns", "shown only"});
    rows.push_back({"generate_floor/everyday_form_with_emoji", emoji.floor, "ns", ""});

    constexpr size_t kQuarter = 256 * 1024;
    constexpr size_t kMiB = 1024 * 1024;
    fillForm(tool.window(), kEverydayForm, copyTextOf(kQuarter));
    const GenerateTimes quarter = benchGenerateCase(tool, owner, runs);
    fillForm(tool.window(), kEverydayForm, copyTextOf(kMiB));
    const GenerateTimes whole = benchGenerateCase(tool, owner, runs);
    rows.push_back({"generate/256KiB_copy_text", quarter.tool, "ns", "goal ratio<=1.5"});
    rows.push_back({"generate_floor/256KiB_copy_text", quarter.floor, "ns", ""});
    rows.push_back({"generate/1MiB_copy_text", whole.tool, "ns", "goal ratio<=1.5"});
    rows.push_back({"generate_floor/1MiB_copy_text", whole.floor, "ns", ""});
    // Linear in the input: the cost of a MiB stays the same from 256 KiB to 1 MiB.
    rows.push_back({"generate_per_MiB/1MiB_vs_256KiB", whole.tool, "ns", "goal ratio<=1.3"});
    rows.push_back({"generate_per_MiB_floor/1MiB_vs_256KiB", quarter.tool * 4, "ns", ""});
}

}  // namespace cp::bench
