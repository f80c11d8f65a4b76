/*
 * Keeps texts end to end in one string with their end offsets, and finds them through an
 * open-addressed table of index + 1 values probed linearly from each text's hash; add grows the
 * table before probing so it stays at most half full.
 */
#include "core/text/distinct_texts.h"

#include <functional>
#include <limits>
#include <stdexcept>

namespace cp {

std::string_view DistinctTexts::operator[](std::size_t index) const {
    const std::size_t from = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(bytes_).substr(from, ends_[index] - from);
}

std::size_t DistinctTexts::slotOf(std::string_view text) const {
    const std::size_t mask = slots_.size() - 1;
    // The loop always ends, since add keeps the table at most half full and so some slot is empty.
    for (std::size_t slot = std::hash<std::string_view>()(text) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0 || (*this)[slots_[slot] - 1] == text) return slot;
    }
}

void DistinctTexts::grow() {
    slots_.assign(slots_.empty() ? 16 : slots_.size() * 2, 0);
    for (std::size_t index = 0; index < ends_.size(); ++index) {
        slots_[slotOf((*this)[index])] = static_cast<std::uint32_t>(index + 1);
    }
}

bool DistinctTexts::holds(std::string_view text) const {
    return !slots_.empty() && slots_[slotOf(text)] != 0;
}

DistinctTexts::Added DistinctTexts::add(std::string_view text) {
    // Growing comes first because grow moves every entry, so the slot must be found afterwards.
    if (2 * (ends_.size() + 1) > slots_.size()) grow();
    const std::size_t slot = slotOf(text);
    if (slots_[slot] != 0) return {slots_[slot] - 1u, false};
    if (ends_.size() + 1 >= std::numeric_limits<std::uint32_t>::max()) {
        throw std::length_error("too many distinct texts");
    }
    bytes_.append(text);
    // Pushed as a named value, as the tool's other counts are: the program carries one copy of
    // the growing code.
    const std::size_t end = bytes_.size();
    ends_.push_back(end);
    slots_[slot] = static_cast<std::uint32_t>(ends_.size());
    return {ends_.size() - 1, true};
}

}  // namespace cp
