// Taking the bitmap off the real clipboard, as another program left it there; the
// clipboard itself is never changed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/picture/bmp_bytes.h"
#include "platform/clipboard/clipboard_picture.h"
#include "tests/support/clipboard.h"
#include "tests/support/peer_process.h"
#include "tests/support/test_bitmaps.h"

namespace {

using namespace cp;

// The commands that place data are ASCII, the same bytes in every code page.
void placeWithPeer(const std::string& command) {
    // ASSERT_TRUE and ASSERT_EQ in a void helper return only from this helper, so the calling test
    // carries on and fails later on the clipboard it finds.
    test::PeerProcess peer{SystemCodePageText(command)};
    ASSERT_TRUE(peer.isReady()) << command;
    ASSERT_EQ(peer.exitCode(), 0u) << command;
}

// Reads bfOffBits, the little-endian 32-bit field at bytes 10 to 13 of the BMP file header. The
// last byte is widened to size_t before its shift by 24, so a value of 0x80 or more is not shifted
// into an int's sign bit.
std::size_t pixelOffset(const ByteBlock& bmp) {
    return bmp.at(10) | bmp.at(11) << 8 | bmp.at(12) << 16 | std::size_t{bmp.at(13)} << 24;
}

// The sequence number changes with every change of the clipboard, so together with the format list
// it shows whether a capture touched it.
struct ClipboardState {
    DWORD sequence;
    std::vector<UINT> formats;
};

ClipboardState clipboardState() {
    return {GetClipboardSequenceNumber(), test::clipboardFormats()};
}

void expectUnchanged(const ClipboardState& before) {
    EXPECT_EQ(GetClipboardSequenceNumber(), before.sequence);
    EXPECT_EQ(test::clipboardFormats(), before.formats);
}

TEST(CaptureClipboardBitmap, ReadsTheBitmapAnotherProgramPlaced) {
    struct PlacedCase {
        const char* what;
        int width, height, bitsPerPixel;  // 0: the display's depth
        std::uint32_t rgb;
        std::size_t fileSize;
        ByteBlock firstPixel;
    };
    // Screenshot: 7 pixels at 4 bytes make rows of 28 bytes, 5 rows after the 54-byte headers; its
    // first stored pixel is 0x3366CC in blue, green, red order. Monochrome: 62 is 54 plus a
    // two-entry table, 5 bits round up to a 4-byte row, 3 rows; 0xF8 is five white bits and three
    // padding bits.
    const PlacedCase cases[] = {
        {"screenshot", 7, 5, 0, 0x3366CC, 54 + 28 * 5, {0xCC, 0x66, 0x33}},
        {"monochrome picture", 5, 3, 1, 0xFFFFFF, 62 + 4 * 3, {0xF8}},
    };
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.what);
        char rgb[8];
        std::snprintf(rgb, sizeof rgb, "%06X", static_cast<unsigned>(c.rgb));
        placeWithPeer("put-bitmap " + std::to_string(c.width) + " " + std::to_string(c.height) +
                      " " + std::to_string(c.bitsPerPixel) + " " + rgb);
        const ClipboardState before = clipboardState();

        // The capture is called with no window.
        const ByteBlock captured = takeClipboardPicture(nullptr).bitmap;

        ASSERT_EQ(captured.size(), c.fileSize);
        const std::size_t pixels = pixelOffset(captured);
        EXPECT_EQ(
            ByteBlock(captured.begin() + pixels, captured.begin() + pixels + c.firstPixel.size()),
            c.firstPixel);
        // The same picture built in this process must convert to the same bytes, so the capture
        // adds nothing to what bitmapToBmpBytes makes.
        const test::Pixels same = test::filledPixels(c.width, c.height, c.rgb);
        const win::GdiObject local =
            c.bitsPerPixel == 0 ? test::makeScreenBitmap(c.width, c.height, same)
                                : test::makeDeviceBitmap(c.width, c.height, c.bitsPerPixel, same);
        EXPECT_EQ(captured, bitmapToBmpBytes(static_cast<HBITMAP>(local.get())))
            << "the same picture made here converts to the same bytes";
        expectUnchanged(before);
    }
}

TEST(CaptureClipboardBitmap, NoBitmapToBeHadGivesEmptyAndLeavesTheClipboard) {
    struct EmptyCase {
        const char* what;
        std::string placeCommand;
        bool heldElsewhere;
    };
    // The 8-bit case fails at conversion, not at reading the clipboard. The held case fails
    // because the clipboard cannot be opened.
    const EmptyCase cases[] = {
        {"text only", "put-text \"copied text\"", false},
        {"a bitmap of a depth no memory DC takes", "put-bitmap 4 4 8 336699", false},
        {"a bitmap, but the clipboard held open elsewhere", "put-bitmap 4 4 0 336699", true},
    };
    for (const EmptyCase& c : cases) {
        SCOPED_TRACE(c.what);
        placeWithPeer(c.placeCommand);
        const ClipboardState before = clipboardState();
        // Starts non-empty, so an empty result can only come from the capture.
        ByteBlock captured{1};
        if (c.heldElsewhere) {
            // The holder keeps the clipboard open only while it is in scope, so the capture must
            // run inside this branch.
            const test::PeerProcess holder(SystemCodePageText("hold-clipboard 20000"));
            ASSERT_TRUE(holder.isReady());
            captured = takeClipboardPicture(nullptr).bitmap;
        } else {
            captured = takeClipboardPicture(nullptr).bitmap;
        }
        EXPECT_TRUE(captured.empty());
        expectUnchanged(before);
    }
}

}  // namespace
