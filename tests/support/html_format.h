// The "HTML Format" block's description read back as a program that pastes it reads it: the
// version line, then the four offsets, each ten digits on a line of its own; and a block written
// as a browser writes a copied piece of a page. Portable and header-only: the core tests read
// the composer's blocks with it and write pages' blocks, the window's tests the clipboard's.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace cp::test {

struct HtmlDescription {
    bool readable = false;  // the lines as described, and the HTML right after them
    std::size_t startHtml = 0;
    std::size_t endHtml = 0;
    std::size_t startFragment = 0;
    std::size_t endFragment = 0;
};

namespace detail {

// "Name:" and ten digits and CR LF at `at`; moves `at` past them.
inline bool readHtmlOffset(const std::string& block, std::size_t& at, const std::string& name,
                           std::size_t& value) {
    const std::size_t length = name.size() + 12;
    if (block.size() < at || block.size() - at < length) return false;
    const std::string line = block.substr(at, length);
    const std::string digits = line.substr(name.size(), 10);
    if (line.compare(0, name.size(), name) != 0 ||
        digits.find_first_not_of("0123456789") != std::string::npos ||
        line.compare(name.size() + 10, 2, "\r\n") != 0) {
        return false;
    }
    value = static_cast<std::size_t>(std::strtoull(digits.c_str(), nullptr, 10));
    at += length;
    return true;
}

}  // namespace detail

inline HtmlDescription readHtmlDescription(const std::string& block) {
    HtmlDescription d;
    const std::string version = "Version:0.9\r\n";
    if (block.compare(0, version.size(), version) != 0) return d;
    std::size_t at = version.size();
    d.readable = detail::readHtmlOffset(block, at, "StartHTML:", d.startHtml) &&
                 detail::readHtmlOffset(block, at, "EndHTML:", d.endHtml) &&
                 detail::readHtmlOffset(block, at, "StartFragment:", d.startFragment) &&
                 detail::readHtmlOffset(block, at, "EndFragment:", d.endFragment) &&
                 d.startHtml == at;
    return d;
}

inline constexpr char kStartFragmentComment[] = "<!--StartFragment-->";
inline constexpr char kEndFragmentComment[] = "<!--EndFragment-->";

// A piece of a page as a browser copies it: the description, its four offsets right, then the
// HTML, the fragment between its comments and the context (the HTML before and after it)
// around them; with the page's address on a SourceURL line where one is given.
inline std::string browserHtmlBlock(const std::string& fragment, const std::string& before = "",
                                    const std::string& after = "",
                                    const std::string& sourceUrl = "") {
    const std::string html = "<html><body>\r\n" + before + kStartFragmentComment + fragment +
                             kEndFragmentComment + after + "\r\n</body></html>";
    const std::size_t startFragment =
        html.find(kStartFragmentComment) + sizeof kStartFragmentComment - 1;
    const std::size_t endFragment = html.rfind(kEndFragmentComment);
    const char lines[] =
        "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\nStartFragment:%010zu\r\n"
        "EndFragment:%010zu\r\n";
    const std::size_t zero = 0;
    const auto head =
        static_cast<std::size_t>(std::snprintf(nullptr, 0, lines, zero, zero, zero, zero));
    const std::string source = sourceUrl.empty() ? "" : "SourceURL:" + sourceUrl + "\r\n";
    const std::size_t start = head + source.size();
    std::string block(head, '\0');
    std::snprintf(&block[0], head + 1, lines, start, start + html.size(), start + startFragment,
                  start + endFragment);
    return block + source + html;
}

}  // namespace cp::test
