#include "tools/text_encoding.h"

#include <utility>

#ifdef _WIN32
#include "platform/run_directory.h"
#include "platform/text_conversion.h"
#else
#include <iconv.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "core/text/encodings.h"
#endif

namespace cp::tools {

#ifdef _WIN32

std::optional<GbkText> utf8ToGbk(const Utf8Text& utf8) {
    const std::optional<std::wstring> wide = wideFromNarrow(utf8, Fidelity::exact);
    if (!wide) return std::nullopt;
    return narrowFromWide<Gbk>(*wide, Fidelity::exact);
}

Utf8Text gbkToUtf8(const GbkText& gbk) {
    return utf8FromWide(wideFromNarrow(gbk, Fidelity::lenient).value_or(L""));
}

GbkText gbkFromUtf8(const Utf8Text& utf8) {
    return cp::gbkFromUtf8(utf8);
}

Utf8Text utf8FromArgument(const wchar_t* argument) {
    return utf8FromWide(argument);
}

// wmain takes the arguments in UTF-8.
GbkText gbkFromArgument(const std::string& argument) {
    return cp::gbkFromUtf8(Utf8Text(argument));
}

Utf8Text programDirectoryUtf8() {
    return utf8FromWide(runDirectory());
}

GbkText programDirectoryGbk() {
    return gbkFolderName(runDirectory());
}

#else

namespace {

class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (valid()) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; returns false at the first byte it cannot take,
    // leaving `in` pointing at it.
    bool run(char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[4096];
        while (inLeft > 0) {
            char* to = buffer;
            std::size_t toLeft = sizeof buffer;
            const std::size_t done = iconv(cd_, &in, &inLeft, &to, &toLeft);
            out.append(buffer, static_cast<std::size_t>(to - buffer));
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return false;
        }
        return true;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::optional<GbkText> utf8ToGbk(const Utf8Text& utf8) {
    Converter converter("CP936", "UTF-8");
    if (!converter.valid()) return std::nullopt;
    std::string input = utf8.bytes();
    char* in = input.data();
    std::size_t left = input.size();
    std::string out;
    if (!converter.run(in, left, out)) return std::nullopt;
    return GbkText(std::move(out));
}

Utf8Text gbkToUtf8(const GbkText& gbk) {
    Converter converter("UTF-8", "CP936");
    std::string input = gbk.bytes();
    char* in = input.data();
    std::size_t left = input.size();
    std::string out;
    while (converter.valid() && !converter.run(in, left, out)) {
        out.append("\xEF\xBF\xBD");  // U+FFFD for the byte GBK cannot read
        ++in;
        --left;
    }
    return Utf8Text(std::move(out));
}

// A character that has no GBK form gives "?" for each UTF-16 unit it takes, as Windows gives
// it (two for one beyond the Basic Multilingual Plane); Windows' best fits are not made here.
GbkText gbkFromUtf8(const Utf8Text& utf8) {
    Converter converter("CP936", "UTF-8");
    std::string input = utf8.bytes();
    char* in = input.data();
    std::size_t left = input.size();
    std::string out;
    while (converter.valid() && !converter.run(in, left, out)) {
        const std::size_t length =
            Utf8::characterAt(std::string_view(in, left), 0, Utf8::Reading::lenient).length;
        out.append(length == 4 ? "??" : "?");
        in += length;
        left -= length;
    }
    return GbkText(std::move(out));
}

GbkText gbkFromArgument(const std::string& argument) {
    return GbkText(argument);
}

Utf8Text programDirectoryUtf8() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return Utf8Text(".");
    // Linux paths are UTF-8 or plain bytes, not GBK: a plain byte search is right here.
    const std::string self(path, static_cast<std::size_t>(length));
    return Utf8Text(self.substr(0, self.rfind('/')));
}

GbkText programDirectoryGbk() {
    return gbkFromUtf8(programDirectoryUtf8());
}

#endif

}  // namespace cp::tools
