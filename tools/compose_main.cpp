// couponpaste-compose: runs the tool's composer on values given on the command line and
// writes the preview and the rich-edit document, byte for byte as the tool makes them: the
// GBK run the window uses today, or the Unicode run (UTF-8 throughout) and its HTML Format
// block.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/composer.h"
#include "core/hints.h"
#include "core/html_clipboard.h"
#include "tools/text_encoding.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kProduced = 0;
constexpr int kRefused = 1;
constexpr int kBadUsage = 2;
constexpr int kNotWritten = 3;

constexpr char kUsage[] =
    "usage: couponpaste-compose [options]\n"
    "  --picture               the form holds a picture\n"
    "  --run-dir DIR           directory the picture path is built from\n"
    "                          (default: this program's directory)\n"
    "  --title T  --original-price T  --coupon-price T\n"
    "  --coupon-link T  --order-link T  --combo-link T  --copy-text T\n"
    "                          the form's fields, taken byte for byte\n"
    "  --preview FILE          write the preview text to FILE\n"
    "  --payload FILE          write the document to FILE (default: standard output)\n"
    "  --hint coupon|order|combo\n"
    "                          print the hint caption for that box and nothing else\n"
    "  --format ansi|unicode|html\n"
    "                          ansi (the default): the GBK run, the document the window\n"
    "                          puts on the clipboard; unicode: the Unicode run's document;\n"
    "                          html: the Unicode run's HTML Format block. unicode and html\n"
    "                          take every value as UTF-8 and write UTF-8, --utf8 or not\n"
    "  --utf8                  with ansi: values are UTF-8, and so is every output\n"
    "                          (default: GBK bytes both ways)\n"
    "exit status: 0 document produced, 1 refused (title and text on standard error),\n"
    "2 bad usage, 3 an output could not be written\n";

struct Options {
    cp::ComposerInput input;
    std::optional<std::string> runDirectory;
    std::optional<std::string> previewFile;
    std::optional<std::string> payloadFile;
    std::optional<std::string> hintBox;
    std::optional<std::string> format;
    bool utf8 = false;

    // The Unicode run: values, document, preview and refusal in UTF-8.
    bool unicode() const { return format && *format != "ansi"; }
};

// What one run of the composer leaves to write, in the bytes the outputs take.
struct Outcome {
    std::string preview;
    std::string document;  // empty when refused
    std::string refusal;   // "title: text" when refused
};

// "title: text" of the message a refusal raised; empty when there was none.
std::string refusalOf(const cp::CollectedNotice& notice) {
    return notice.shown ? notice.shown->second + ": " + notice.shown->first : std::string();
}

int badUsage(const std::string& why) {
    std::cerr << "couponpaste-compose: " << why << "\n" << kUsage;
    return kBadUsage;
}

// Returns an error text, or nothing when the arguments were understood.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options) {
    cp::ComposerInput& in = options.input;
    const std::map<std::string, std::string*> fields = {
        {"--title", &in.title},           {"--original-price", &in.originalPrice},
        {"--coupon-price", &in.couponPrice}, {"--coupon-link", &in.couponLink},
        {"--order-link", &in.orderLink},  {"--combo-link", &in.comboLink},
        {"--copy-text", &in.copyText},
    };
    const std::map<std::string, std::optional<std::string>*> settings = {
        {"--run-dir", &options.runDirectory}, {"--preview", &options.previewFile},
        {"--payload", &options.payloadFile},  {"--hint", &options.hintBox},
        {"--format", &options.format},
    };
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--picture") {
            in.hasPicture = true;
            continue;
        }
        if (name == "--utf8") {
            options.utf8 = true;
            continue;
        }
        const auto field = fields.find(name);
        const auto setting = settings.find(name);
        if (field == fields.end() && setting == settings.end()) {
            return "unknown option " + name;
        }
        if (i + 1 >= argc) return name + " needs a value";
        const std::string value = argv[++i];
        if (field != fields.end()) {
            *field->second = value;
        } else {
            *setting->second = value;
        }
    }
    if (options.hintBox && *options.hintBox != "coupon" && *options.hintBox != "order" &&
        *options.hintBox != "combo") {
        return "--hint takes coupon, order or combo";
    }
    if (options.format && *options.format != "ansi" && *options.format != "unicode" &&
        *options.format != "html") {
        return "--format takes ansi, unicode or html";
    }
    return std::nullopt;
}

// In --utf8 mode, every value goes to GBK before the composer sees it.
std::optional<std::string> convertValuesToGbk(Options& options) {
    cp::ComposerInput& in = options.input;
    for (std::string* value : {&in.title, &in.originalPrice, &in.couponPrice, &in.couponLink,
                               &in.orderLink, &in.comboLink, &in.copyText}) {
        std::optional<std::string> gbk = cp::tools::utf8ToGbk(*value);
        if (!gbk) return "a value is not UTF-8 or has no GBK form: " + *value;
        *value = std::move(*gbk);
    }
    if (options.runDirectory) {
        std::optional<std::string> gbk = cp::tools::utf8ToGbk(*options.runDirectory);
        if (!gbk) return "--run-dir is not UTF-8 or has no GBK form";
        options.runDirectory = std::move(*gbk);
    }
    return std::nullopt;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool writeStandardOutput(const std::string& bytes) {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

std::string hintFor(const Options& options) {
    const cp::ComposerInput& in = options.input;
    if (*options.hintBox == "coupon") {
        return cp::hintForCouponBox(in.couponLink, in.orderLink, in.comboLink);
    }
    if (*options.hintBox == "order") {
        return cp::hintForOrderBox(in.couponLink, in.orderLink, in.comboLink);
    }
    return cp::hintForComboBox(in.couponLink, in.orderLink, in.comboLink);
}

// The GBK run; with --utf8 its outputs are turned into UTF-8.
Outcome composeAnsi(const Options& options) {
    const auto output = [&options](const std::string& gbk) {
        return options.utf8 ? cp::tools::gbkToUtf8(gbk) : gbk;
    };
    const std::string runDirectory = options.runDirectory.value_or(
        options.utf8 ? cp::tools::utf8ToGbk(cp::tools::programDirectory()).value_or("")
                     : cp::tools::programDirectory());
    cp::CollectedPreview preview;
    cp::CollectedNotice notice;
    const std::string document = cp::composeMessage(options.input, runDirectory, preview, notice);
    return {output(preview.text), output(document), output(refusalOf(notice))};
}

// The Unicode run, on the values as they are given.
Outcome composeUnicode(const Options& options) {
    const std::string runDirectory =
        options.runDirectory.value_or(cp::tools::programDirectoryUtf8());
    cp::CollectedPreview preview;
    cp::CollectedNotice notice;
    cp::ComposedMessage message =
        cp::composeMessage<cp::Utf8>(options.input, runDirectory, preview, notice);
    if (*options.format == "html" && !message.document.empty()) {
        message.document = cp::htmlClipboardBlock(message.picturePath, message.body);
    }
    return {preview.text, std::move(message.document), refusalOf(notice)};
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const auto error = parseArguments(argc, argv, options)) return badUsage(*error);
    if (options.utf8 && !options.unicode()) {
        if (const auto error = convertValuesToGbk(options)) return badUsage(*error);
    }

    if (options.hintBox) {
        const std::string hint = hintFor(options);
        const bool utf8 = options.utf8 || options.unicode();
        return writeStandardOutput(utf8 ? cp::tools::gbkToUtf8(hint) : hint) ? kProduced
                                                                             : kNotWritten;
    }

    const Outcome outcome = options.unicode() ? composeUnicode(options) : composeAnsi(options);
    bool written = true;
    if (options.previewFile) written = writeFile(*options.previewFile, outcome.preview);
    written = (options.payloadFile ? writeFile(*options.payloadFile, outcome.document)
                                   : writeStandardOutput(outcome.document)) &&
              written;
    if (!written) {
        std::cerr << "couponpaste-compose: could not write an output\n";
        return kNotWritten;
    }
    if (outcome.document.empty()) {
        std::cerr << outcome.refusal << "\n";
        return kRefused;
    }
    return kProduced;
}
