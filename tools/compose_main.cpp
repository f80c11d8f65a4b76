// couponpaste-compose: runs the tool's composer on values given on the command line and
// writes the preview and a document: the message the window generates (UTF-8 throughout), its
// rich-edit document and HTML Format block byte for byte as the window puts them on the
// clipboard, or its plain text; or this program's own GBK run of the composer, which is not the
// window's GBK document (core/message/generate.h says where the two differ). It also reads a
// promotion text into the form's fields, as the window does.
#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/message/composer.h"
#include "core/message/generate.h"
#include "core/message/hints.h"
#include "core/promotion/reader.h"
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
    "  --format ansi|unicode|gbk|html|text\n"
    "                          ansi (the default): this program's own GBK run of the composer,\n"
    "                          the values made GBK before it runs. It is not the GBK document\n"
    "                          the window ships (QQ_RichEdit_Format, the window's UTF-8 run\n"
    "                          made GBK, which gbk writes): the two differ for an order\n"
    "                          link with parameters and without \"https://\", whose host the\n"
    "                          rules cut from the link's seventh byte, another character in\n"
    "                          each encoding when Chinese comes first; and with --utf8 a\n"
    "                          character GBK lacks is bad usage, where the window writes its\n"
    "                          best fit or \"?\".\n"
    "                          unicode: the document the window puts on the clipboard for QQ\n"
    "                          (QQ_Unicode_RichEdit_Format); gbk: the same message in GBK, as\n"
    "                          the window ships it for QQ versions that read only GBK\n"
    "                          (QQ_RichEdit_Format), in GBK bytes; html: its HTML Format block;\n"
    "                          these are byte for byte what the window puts there for the same\n"
    "                          form, folder and picture, less the zero byte that ends each (gbk:\n"
    "                          on Windows; elsewhere a character GBK lacks is \"?\", where the\n"
    "                          window writes its best fit where GBK has one).\n"
    "                          text: its plain text in UTF-8 with CR LF line ends (the\n"
    "                          clipboard's Unicode text holds it in UTF-16). No byte order mark\n"
    "                          and no closing zero. unicode, gbk, html and text take every value\n"
    "                          as UTF-8 and write UTF-8 (gbk: GBK), --utf8 or not\n"
    "  --picture-png FILE      with html: the form holds a picture, and the block carries\n"
    "                          FILE's bytes (a PNG) as it, inside the HTML; --picture beside\n"
    "                          it says nothing more\n"
    "  --picture-jpeg FILE     the same with a JPEG, as the tool carries a photo; one picture\n"
    "                          at most, by either option\n"
    "  --utf8                  with ansi: values are UTF-8, and so is every output\n"
    "                          (default: GBK bytes both ways; on Windows the values are\n"
    "                          taken as code page 936 gives them)\n"
    "  --read-promotion FILE   on its own: read FILE, a promotion text in UTF-8 without a\n"
    "                          zero byte, into the form's fields and print them in UTF-8,\n"
    "                          title=... to copy_text=..., then doubt=... for each doubt; \\n\n"
    "                          stands for a line break in a value and \\\\ for a backslash\n"
    "exit status: 0 document produced (the promotion text holds an item), 1 refused (title\n"
    "and text on standard error; the promotion text holds no item, nothing printed),\n"
    "2 bad usage, 3 an output could not be written\n";

// The options of the form's seven fields, in the order of cp::kComposerFields.
constexpr std::array<const char*, 7> kFieldOptions = {
    "--title",      "--original-price", "--coupon-price", "--coupon-link",
    "--order-link", "--combo-link",     "--copy-text",
};

struct Options {
    bool hasPicture = false;
    // The values of the form's seven fields as given, in the order of kFieldOptions.
    std::array<std::string, 7> values;
    std::optional<std::string> runDirectory;
    std::optional<std::string> previewFile;
    std::optional<std::string> payloadFile;
    std::optional<std::string> hintBox;
    std::optional<std::string> format;
    std::optional<std::string> picturePngFile;
    std::optional<std::string> pictureJpegFile;
    std::optional<std::string> promotionFile;
    cp::HtmlPictureCopy picture;
    bool utf8 = false;

    // The window's message: values, document, preview and refusal in UTF-8.
    bool unicode() const { return format && *format != "ansi"; }
};

// What one run of the composer leaves to write, in the bytes the outputs take.
struct Outcome {
    std::string preview;
    std::string document;  // empty when refused, and the plain text of a picture alone
    std::string refusal;   // "title: text" when refused
};

// "title: text" of a refusal, in its encoding, or the empty text.
template <class Encoding>
cp::Text<Encoding> refusalOf(const std::optional<cp::Notice<Encoding>>& notice) {
    // ": " is ASCII, the same bytes in either encoding.
    return notice ? notice->title + cp::Text<Encoding>(": ") + notice->text : cp::Text<Encoding>();
}

int badUsage(const std::string& why) {
    std::cerr << "couponpaste-compose: " << why << "\n" << kUsage;
    return kBadUsage;
}

std::string* fieldNamed(const std::string& name, Options& options) {
    for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
        if (name == kFieldOptions[i]) return &options.values[i];
    }
    return nullptr;
}

std::optional<std::string>* settingNamed(const std::string& name, Options& options) {
    const std::pair<const char*, std::optional<std::string>*> settings[] = {
        {"--run-dir", &options.runDirectory},
        {"--preview", &options.previewFile},
        {"--payload", &options.payloadFile},
        {"--hint", &options.hintBox},
        {"--format", &options.format},
        {"--picture-png", &options.picturePngFile},
        {"--picture-jpeg", &options.pictureJpegFile},
        {"--read-promotion", &options.promotionFile},
    };
    for (const auto& [option, setting] : settings) {
        if (name == option) return setting;
    }
    return nullptr;
}

// The whole file, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return bytes;
}

// The file's bytes as the HTML's picture, when it can be read and begins with the signature of
// the picture's format: a PNG's, or a JPEG's start of image.
std::optional<cp::HtmlPictureCopy> readPicture(const std::string& path,
                                               cp::HtmlPictureCopy::Format format) {
    static const unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static const unsigned char kJpegSignature[] = {0xFF, 0xD8, 0xFF};
    const std::optional<std::string> bytes = readFile(path);
    if (!bytes) return std::nullopt;
    const bool png = format == cp::HtmlPictureCopy::Format::png;
    const unsigned char* signature = png ? kPngSignature : kJpegSignature;
    const std::size_t length = png ? sizeof kPngSignature : sizeof kJpegSignature;
    if (bytes->size() < length ||
        !std::equal(signature, signature + length, bytes->begin(),
                    [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); })) {
        return std::nullopt;
    }
    return cp::HtmlPictureCopy{format,
                               std::make_shared<const cp::ByteBlock>(bytes->begin(), bytes->end())};
}

// Returns an error text, or nothing when the arguments were understood.
std::optional<std::string> parseArguments(const std::vector<std::string>& arguments,
                                          Options& options) {
    int picturesGiven = 0;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--picture") {
            options.hasPicture = true;
            continue;
        }
        if (name == "--utf8") {
            options.utf8 = true;
            continue;
        }
        std::string* field = fieldNamed(name, options);
        std::optional<std::string>* setting = settingNamed(name, options);
        if (!field && !setting) return "unknown option " + name;
        if (i + 1 >= arguments.size()) return name + " needs a value";
        if ((setting == &options.picturePngFile || setting == &options.pictureJpegFile) &&
            ++picturesGiven > 1) {
            return "two pictures given: the message carries one, by --picture-png or "
                   "--picture-jpeg";
        }
        const std::string& value = arguments[++i];
        if (field) {
            *field = value;
        } else {
            *setting = value;
        }
    }
    if (options.hintBox && *options.hintBox != "coupon" && *options.hintBox != "order" &&
        *options.hintBox != "combo") {
        return "--hint takes coupon, order or combo";
    }
    if (options.format && *options.format != "ansi" && *options.format != "unicode" &&
        *options.format != "gbk" && *options.format != "html" && *options.format != "text") {
        return "--format takes ansi, unicode, gbk, html or text";
    }
    if (options.promotionFile && arguments.size() != 2) {
        return "--read-promotion takes no other option";
    }
    const struct {
        const char* option;
        const std::optional<std::string>& file;
        cp::HtmlPictureCopy::Format format;
        const char* kind;
    } pictures[] = {
        {"--picture-png", options.picturePngFile, cp::HtmlPictureCopy::Format::png, "PNG"},
        {"--picture-jpeg", options.pictureJpegFile, cp::HtmlPictureCopy::Format::jpeg, "JPEG"}};
    for (const auto& picture : pictures) {
        if (!picture.file) continue;
        if (options.format != "html")
            return std::string(picture.option) + " goes with --format html";
        std::optional<cp::HtmlPictureCopy> read = readPicture(*picture.file, picture.format);
        if (!read) {
            return std::string(picture.option) + " takes a " + picture.kind +
                   " file: " + *picture.file;
        }
        options.picture = std::move(*read);
        options.hasPicture = true;
    }
    return std::nullopt;
}

// The form of the window's message: every value as given, in UTF-8.
cp::ComposerInput<cp::Utf8> unicodeForm(const Options& options) {
    cp::ComposerInput<cp::Utf8> form;
    form.hasPicture = options.hasPicture;
    for (std::size_t i = 0; i < options.values.size(); ++i) {
        form.*cp::kComposerFields<cp::Utf8>[i] = cp::Utf8Text(options.values[i]);
    }
    return form;
}

// The GBK run's form and run directory (none: this program's).
struct GbkRun {
    cp::ComposerInput<cp::Gbk> form;
    std::optional<cp::GbkText> runDirectory;
};

// A value for the GBK run: from UTF-8 with --utf8, nothing where it is no UTF-8 or has a
// character GBK lacks; else as this system gives arguments.
std::optional<cp::GbkText> gbkValue(const std::string& value, bool utf8) {
    return utf8 ? cp::tools::utf8ToGbk(cp::Utf8Text(value)) : cp::tools::gbkFromArgument(value);
}

// For the GBK run every value goes to GBK before the composer sees it; a value without a GBK
// form is bad usage. Returns an error text, or nothing when every value has one.
std::optional<std::string> readGbkRun(const Options& options, GbkRun& run) {
    run.form.hasPicture = options.hasPicture;
    for (std::size_t i = 0; i < options.values.size(); ++i) {
        std::optional<cp::GbkText> gbk = gbkValue(options.values[i], options.utf8);
        if (!gbk) return "a value is not UTF-8 or has no GBK form: " + options.values[i];
        run.form.*cp::kComposerFields<cp::Gbk>[i] = std::move(*gbk);
    }
    if (options.runDirectory) {
        run.runDirectory = gbkValue(*options.runDirectory, options.utf8);
        if (!run.runDirectory) return "--run-dir is not UTF-8 or has no GBK form";
    }
    return std::nullopt;
}

// path: UTF-8, or on Linux the bytes the system names the file by.
bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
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

template <class Encoding>
cp::Text<Encoding> hintIn(const std::string& box, const cp::ComposerInput<Encoding>& in) {
    if (box == "coupon") return cp::hintForCouponBox(in.couponLink, in.orderLink, in.comboLink);
    if (box == "order") return cp::hintForOrderBox(in.couponLink, in.orderLink, in.comboLink);
    return cp::hintForComboBox(in.couponLink, in.orderLink, in.comboLink);
}

// The GBK run's text as written out: with --utf8 turned into UTF-8, else as it is.
std::string gbkOutput(const Options& options, const cp::GbkText& gbk) {
    return options.utf8 ? cp::tools::gbkToUtf8(gbk).bytes() : gbk.bytes();
}

Outcome composeAnsi(const Options& options, const GbkRun& run) {
    const cp::GbkText runDirectory = run.runDirectory.value_or(cp::tools::programDirectoryGbk());
    cp::CollectedPreview<cp::Gbk> preview;
    cp::CollectedNotice<cp::Gbk> notice;
    const cp::GbkText document = cp::composeMessage(run.form, runDirectory, preview, notice);
    return {gbkOutput(options, preview.text), gbkOutput(options, document),
            gbkOutput(options, refusalOf(notice.shown))};
}

// The message the window generates, on the values as they are given.
Outcome composeUnicode(const Options& options) {
    const cp::Utf8Text runDirectory = options.runDirectory ? cp::Utf8Text(*options.runDirectory)
                                                           : cp::tools::programDirectoryUtf8();
    cp::GeneratedMessage message = cp::generateMessage(
        unicodeForm(options), {runDirectory, cp::tools::gbkFromUtf8(runDirectory)},
        &cp::tools::gbkFromUtf8, options.picture);
    std::string document = *options.format == "html"   ? message.documents.html.text()
                           : *options.format == "text" ? message.documents.plainText.bytes()
                           : *options.format == "gbk"  ? message.documents.gbkDocument.bytes()
                                                       : message.documents.unicodeDocument.bytes();
    return {message.preview.bytes(), std::move(document), refusalOf(message.refusal).bytes()};
}

// One value on one line: a line break as \n, a backslash as \\.
std::string escapedValue(const std::string& value) {
    std::string out;
    for (std::size_t at = 0; at < value.size(); ++at) {
        if (value[at] == '\\') {
            out += "\\\\";
        } else if (value[at] == '\r' || value[at] == '\n') {
            if (value[at] == '\r' && at + 1 < value.size() && value[at + 1] == '\n') ++at;
            out += "\\n";
        } else {
            out += value[at];
        }
    }
    return out;
}

// "--original-price" names the value printed as original_price.
std::string printedName(const char* option) {
    std::string name(option + 2);
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

int readPromotion(const std::string& path) {
    std::optional<std::string> bytes = readFile(path);
    if (!bytes) return badUsage("--read-promotion cannot read " + path);
    const std::optional<cp::Utf8Text> text = cp::textFromBytes<cp::Utf8>(std::move(*bytes));
    if (!text) return badUsage("--read-promotion takes a text without zero bytes: " + path);
    const std::optional<cp::PromotionReading> reading = cp::readPromotionText(*text);
    if (!reading) return kRefused;
    std::string lines;
    for (std::size_t i = 0; i < kFieldOptions.size(); ++i) {
        lines += printedName(kFieldOptions[i]) + "=" +
                 escapedValue((reading->fields.*cp::kComposerFields<cp::Utf8>[i]).bytes()) + "\n";
    }
    for (const cp::Utf8Text& doubt : reading->doubts) {
        lines += "doubt=" + escapedValue(doubt.bytes()) + "\n";
    }
    return writeStandardOutput(lines) ? kProduced : kNotWritten;
}

int run(const std::vector<std::string>& arguments) {
    Options options;
    if (const auto error = parseArguments(arguments, options)) return badUsage(*error);
    if (options.promotionFile) return readPromotion(*options.promotionFile);
    GbkRun gbkRun;
    if (!options.unicode()) {
        if (const auto error = readGbkRun(options, gbkRun)) return badUsage(*error);
    }

    if (options.hintBox) {
        // In UTF-8 for the window's message, else as the GBK run writes out.
        const std::string hint = options.unicode()
                                     ? hintIn(*options.hintBox, unicodeForm(options)).bytes()
                                     : gbkOutput(options, hintIn(*options.hintBox, gbkRun.form));
        return writeStandardOutput(hint) ? kProduced : kNotWritten;
    }

    const Outcome outcome =
        options.unicode() ? composeUnicode(options) : composeAnsi(options, gbkRun);
    bool written = true;
    if (options.previewFile) written = writeFile(*options.previewFile, outcome.preview);
    written = (options.payloadFile ? writeFile(*options.payloadFile, outcome.document)
                                   : writeStandardOutput(outcome.document)) &&
              written;
    if (!written) {
        std::cerr << "couponpaste-compose: could not write an output\n";
        return kNotWritten;
    }
    if (!outcome.refusal.empty()) {
        std::cerr << outcome.refusal << "\n";
        return kRefused;
    }
    return kProduced;
}

}  // namespace

#ifdef _WIN32
// Windows hands a program its arguments in UTF-16 (the ANSI ones would lose every character
// the system's code page lacks): each is taken in UTF-8.
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.push_back(cp::tools::utf8FromArgument(argv[i]).bytes());
    return run(arguments);
}
#else
int main(int argc, char** argv) {
    return run(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
