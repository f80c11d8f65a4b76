#include "platform/clipboard_publisher.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/clipboard_opening.h"
#include "platform/scoped_handles.h"

namespace cp {

namespace {

// size bytes made by write, and a terminating zero, in a moveable, zeroed block; empty when
// memory is short. A large document is written straight into the block, never copied into it.
template <typename Write>
win::GlobalBlock globalBlock(std::size_t size, Write write) {
    if (size >= SIZE_MAX) return {};
    win::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size + 1));
    if (!block) return {};
    {
        const win::GlobalLockGuard lock(block.get());
        if (!lock.data()) return {};
        write(static_cast<char*>(lock.data()));
    }
    return block;
}

template <class Encoding>
win::GlobalBlock blockOf(const Text<Encoding>& document) {
    const std::string& bytes = document.bytes();
    return globalBlock(bytes.size(),
                       [&bytes](char* out) { std::memcpy(out, bytes.data(), bytes.size()); });
}

win::GlobalBlock blockOf(const HtmlBlock& html) {
    return globalBlock(html.size(), [&html](char* out) { html.writeTo(out); });
}

struct OfferedBlock {
    UINT format;
    win::GlobalBlock block;
};

}  // namespace

void ClipboardPublisher::registerRichFormat() {
    unicodeRichFormatId_ = RegisterClipboardFormatW(kUnicodeRichFormatName);
    richFormatId_ = RegisterClipboardFormatW(kRichFormatName);
    htmlFormatId_ = RegisterClipboardFormatW(kHtmlFormatName);
}

PublishOutcome ClipboardPublisher::publishMessage(HWND owner,
                                                  const MessageDocuments& message) const {
    // Every block is made before the clipboard is opened, so that it is held only for a moment,
    // and a format that cannot be offered or a shortage of memory leaves it as it was.
    std::array<OfferedBlock, 3> offered{};
    size_t count = 0;
    const auto offer = [&](UINT format, const auto& document) {
        if (document.empty()) return true;
        if (!format) return false;
        offered[count] = {format, blockOf(document)};
        return static_cast<bool>(offered[count++].block);
    };
    if (!offer(unicodeRichFormatId_, message.unicodeDocument) ||
        !offer(richFormatId_, message.gbkDocument) || !offer(htmlFormatId_, message.html)) {
        return PublishOutcome::notPlaced;
    }
    if (count == 0) return PublishOutcome::notPlaced;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return PublishOutcome::clipboardHeld;
    if (!EmptyClipboard()) return PublishOutcome::notPlaced;
    for (size_t i = 0; i < count; ++i) {
        OfferedBlock& one = offered[i];
        if (!store_(one.format, one.block.get())) {
            // Never half a message: a paste would bring a part of it without saying so.
            EmptyClipboard();
            return PublishOutcome::notPlaced;
        }
        // The clipboard owns the block now; until then the wrapper frees it.
        one.block.release();
    }
    return PublishOutcome::published;
}

}  // namespace cp
