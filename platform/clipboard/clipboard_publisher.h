// Puts the composed message on the clipboard: the QQ rich-edit document in UTF-8 and in GBK,
// the same message as HTML, and its plain text, richest first, in one open of the clipboard.
//
// Making the message's blocks is memory work that any thread may do (the worker does it for a
// message that carries a large picture); opening the clipboard is the window's thread's alone,
// so no two opens of the tool's can ever overlap.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>

#include "core/message/generate.h"
#include "platform/scoped_handles.h"

namespace cp {

// The formats as QQ names them: its document in UTF-8, the same in GBK, and HTML for mail,
// documents and other chat programs.
inline constexpr wchar_t kUnicodeRichFormatName[] = L"QQ_Unicode_RichEdit_Format";
inline constexpr wchar_t kRichFormatName[] = L"QQ_RichEdit_Format";
inline constexpr wchar_t kHtmlFormatName[] = L"HTML Format";

// The formats' ids as the clipboard knows them; 0 for one that is not registered.
struct MessageFormats {
    UINT unicodeRich = 0;
    UINT rich = 0;
    UINT html = 0;
};

// Registers all three formats; a format that could not be registered stays 0.
MessageFormats registerMessageFormats();

// A message's blocks, each document plus one zero in moveable, zeroed memory, in the order they
// are offered: the two QQ documents, the HTML, and the plain text as CF_UNICODETEXT (UTF-16,
// which every program that pastes text reads, and from which Windows makes the other text
// formats). The blocks are freed with it unless the clipboard took them.
class MessageBlocks {
  public:
    static constexpr std::size_t kMost = 4;

    bool empty() const { return count_ == 0; }

  private:
    friend MessageBlocks makeMessageBlocks(const MessageFormats&, const MessageDocuments&);
    friend class ClipboardPublisher;

    struct Offered {
        UINT format = 0;
        win::GlobalBlock block;
    };
    std::array<Offered, kMost> offered_{};
    std::size_t count_ = 0;
};

// The blocks of every document the message offers, the HTML's picture written straight into
// its block; none when a format the message needs is not registered or memory is short, or the
// message offers nothing. Any thread; it never touches the clipboard.
MessageBlocks makeMessageBlocks(const MessageFormats& formats, const MessageDocuments& message);

// The bytes the message's blocks would take at most, found without making them (the plain
// text's UTF-16 reckoned at two bytes for each of its UTF-8 bytes).
std::size_t messageBlockBytes(const MessageDocuments& message);

// What became of a message to be taken off the clipboard.
enum class Withdrawal {
    // The clipboard holds something else now: it was left alone.
    notThere,
    withdrawn,
    // Another program held the clipboard past the brief wait: the message is still there.
    clipboardHeld,
};

class ClipboardPublisher {
  public:
    // How the open clipboard takes one block: SetClipboardData, or a stand-in of a test that
    // makes it fail where the test says.
    using StoreBlock = HANDLE(WINAPI*)(UINT format, HANDLE block);

    explicit ClipboardPublisher(StoreBlock store = &SetClipboardData) : store_(store) {}

    // Registers all three formats, once, when the main window has been created; until then, or
    // where it failed, a format's id is 0, and a publish that needs it is not placed.
    void registerFormats() { formats_ = registerMessageFormats(); }
    const MessageFormats& formats() const { return formats_; }
    UINT richFormatId() const { return formats_.rich; }
    UINT unicodeRichFormatId() const { return formats_.unicodeRich; }
    UINT htmlFormatId() const { return formats_.html; }

    // Opens the clipboard for owner, which then owns what it holds, empties it and stores every
    // block, in their order: all of them, or (once the clipboard has been emptied) none. No
    // blocks leave the clipboard as it was. The caller must tell the user what did not reach
    // the clipboard, or the user would paste the previous message. The window's thread only.
    PublishOutcome place(HWND owner, MessageBlocks blocks) const;
    // The message's blocks made and placed at once.
    PublishOutcome publishMessage(HWND owner, const MessageDocuments& message) const;

    // Empties the clipboard for owner, so that a paste until the message is placed brings
    // nothing rather than what the clipboard held before. False, with the clipboard as it was,
    // when another program holds it past the brief wait. The window's thread only.
    bool claim(HWND owner) const;

    // Empties the clipboard where owner still owns it and it still holds what it held at
    // sequence (GetClipboardSequenceNumber): the message placed then. The window's thread only.
    Withdrawal withdraw(HWND owner, DWORD sequence) const;

  private:
    StoreBlock store_;
    MessageFormats formats_;
};

}  // namespace cp
