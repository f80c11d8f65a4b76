#include "platform/clipboard/clipboard_publisher.h"

#include <cstring>
#include <string>
#include <utility>

#include "platform/clipboard/clipboard_opening.h"
#include "platform/text_conversion.h"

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
std::size_t sizeOf(const Text<Encoding>& document) {
    return document.bytes().size();
}

std::size_t sizeOf(const HtmlBlock& html) {
    return html.size();
}

std::size_t sizeOf(const std::wstring& text) {
    return text.size() * sizeof(wchar_t);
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

// UTF-16 and its closing zero, both units wide.
win::GlobalBlock blockOf(const std::wstring& text) {
    return globalBlock(sizeOf(text) + 1,
                       [&text](char* out) { std::memcpy(out, text.data(), sizeOf(text)); });
}

}  // namespace

MessageFormats registerMessageFormats() {
    return {RegisterClipboardFormatW(kUnicodeRichFormatName),
            RegisterClipboardFormatW(kRichFormatName), RegisterClipboardFormatW(kHtmlFormatName)};
}

MessageBlocks makeMessageBlocks(const MessageFormats& formats, const MessageDocuments& message) {
    MessageBlocks made;
    const auto offer = [&made](UINT format, const auto& document) {
        if (document.empty()) return true;
        if (!format) return false;
        MessageBlocks::Offered& one = made.offered_[made.count_];
        one = {format, blockOf(document)};
        if (!one.block) return false;
        ++made.count_;
        return true;
    };
    if (!offer(formats.unicodeRich, message.unicodeDocument) ||
        !offer(formats.rich, message.gbkDocument) || !offer(formats.html, message.html) ||
        !offer(CF_UNICODETEXT, wideFromUtf8(message.plainText))) {
        return MessageBlocks();
    }
    return made;
}

std::size_t messageBlockBytes(const MessageDocuments& message) {
    return sizeOf(message.unicodeDocument) + sizeOf(message.gbkDocument) + sizeOf(message.html) +
           sizeOf(message.plainText) * sizeof(wchar_t);
}

PublishOutcome ClipboardPublisher::place(HWND owner, MessageBlocks blocks) const {
    // Every block was made before the clipboard is opened, so that it is held only for a moment,
    // and a format that cannot be offered or a shortage of memory leaves it as it was.
    if (blocks.empty()) return PublishOutcome::notPlaced;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return PublishOutcome::clipboardHeld;
    if (!EmptyClipboard()) return PublishOutcome::notPlaced;
    for (std::size_t i = 0; i < blocks.count_; ++i) {
        MessageBlocks::Offered& one = blocks.offered_[i];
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

PublishOutcome ClipboardPublisher::publishMessage(HWND owner,
                                                  const MessageDocuments& message) const {
    return place(owner, makeMessageBlocks(formats_, message));
}

bool ClipboardPublisher::claim(HWND owner) const {
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    return clipboard.isOpen() && EmptyClipboard();
}

// Looked at before the clipboard is opened, so that a clipboard that has moved on is not kept
// from its new owner even for a moment, and again once it is open.
Withdrawal ClipboardPublisher::withdraw(HWND owner, DWORD sequence) const {
    const auto stillThere = [owner, sequence] {
        return owner && GetClipboardOwner() == owner && GetClipboardSequenceNumber() == sequence;
    };
    if (!stillThere()) return Withdrawal::notThere;
    const win::OpenClipboardGuard clipboard = openClipboardBriefly(owner);
    if (!clipboard.isOpen()) return Withdrawal::clipboardHeld;
    if (!stillThere()) return Withdrawal::notThere;
    return EmptyClipboard() ? Withdrawal::withdrawn : Withdrawal::clipboardHeld;
}

}  // namespace cp
