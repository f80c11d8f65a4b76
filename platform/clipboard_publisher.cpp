#include "platform/clipboard_publisher.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/clipboard_opening.h"
#include "platform/scoped_handles.h"

namespace cp {

namespace {

// The text and a terminating zero in a moveable, zeroed block; empty when memory is short.
win::GlobalBlock copyToGlobalBlock(const std::string& text) {
    const SIZE_T size = text.size() + 1;
    win::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    if (!block) return {};
    {
        const win::GlobalLockGuard lock(block.get());
        if (!lock.data()) return {};
        std::memcpy(lock.data(), text.c_str(), size);
    }
    return block;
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
    const std::array<std::pair<UINT, const std::string*>, 3> documents = {{
        {unicodeRichFormatId_, &message.unicodeDocument},
        {richFormatId_, &message.gbkDocument},
        {htmlFormatId_, &message.html},
    }};
    // Every block is made before the clipboard is opened, so that it is held only for a moment,
    // and a format that cannot be offered or a shortage of memory leaves it as it was.
    std::array<OfferedBlock, 3> offered{};
    size_t count = 0;
    for (const auto& [format, text] : documents) {
        if (text->empty()) continue;
        if (!format) return PublishOutcome::notPlaced;
        offered[count] = {format, copyToGlobalBlock(*text)};
        if (!offered[count].block) return PublishOutcome::notPlaced;
        ++count;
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
