// A set of texts, each kept once in the order it first came: what the promotion reader keeps
// the links and the amounts it has seen in, and the pictures' alt texts it is given. Adding a text
// takes time in proportion to its length, whatever the set holds, and each text costs its own bytes
// and a few words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cp {

class DistinctTexts {
  public:
    struct Added {
        std::size_t index;  // in the order the texts first came
        bool isNew;
    };

    // Throws std::length_error past 2^32 - 2 texts.
    Added add(std::string_view text);
    // Whether the set holds text, in time in proportion to its length.
    bool holds(std::string_view text) const;
    std::size_t size() const { return ends_.size(); }
    std::string_view operator[](std::size_t index) const;

  private:
    // The slot that holds text, or the empty slot where it would go.
    std::size_t slotOf(std::string_view text) const;
    void grow();

    // The texts one after the other, and where each ends.
    std::string bytes_;
    std::vector<std::size_t> ends_;
    // Open addressing, a power of two of them, at most half full: each an index + 1, or 0.
    std::vector<std::uint32_t> slots_;
};

}  // namespace cp
