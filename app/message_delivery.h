// A generate from the press to the message on the clipboard. A message whose picture is ready
// and whose blocks are small goes out at the press, in one open of the clipboard, as it always
// has. Otherwise the press empties the clipboard at once, so that no paste after it brings the
// previous item: the message waits for its picture and then for its blocks, which the worker
// makes, and the window's thread places them; the read-out box says so meanwhile, and shows the
// preview once the message is on the clipboard.
#pragma once

#include <windows.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "app/picture_stager.h"
#include "app/read_out_box.h"
#include "core/message/composer.h"
#include "core/message/generate.h"
#include "platform/clipboard/clipboard_publisher.h"
#include "platform/picture/picture_holder.h"
#include "platform/work/worker.h"

namespace cp {

// A message whose blocks take more bytes than this is made on the worker: the base64 of a large
// picture would hold the window. An everyday screenshot's or photo's message is well below it.
inline constexpr std::size_t kLargestMessageMadeAtOnce = 2u << 20;

// What the user must be told, in order, once the form shows what the action left.
using Notices = std::vector<Notice<Utf8>>;

class MessageDelivery {
  public:
    struct Parts {
        const ClipboardPublisher& publisher;
        Worker& worker;
        PictureStager& stager;
        const PictureHolder& box;
        const ReadOutBox& readOut;
        const RunDirectoryNames& runDirectory;
        // kLargestMessageMadeAtOnce; a test makes every message on the worker with 0.
        std::size_t largestMadeAtOnce;
    };
    explicit MessageDelivery(const Parts& parts) : parts_(parts) {}
    MessageDelivery(const MessageDelivery&) = delete;
    MessageDelivery& operator=(const MessageDelivery&) = delete;

    // A press of the generate button with the form as it stands, for the window owner. A press
    // while a picture is being prepared waits for it; a second press meanwhile makes no second
    // message: the form of the last press goes out. Memory that runs out throws std::bad_alloc;
    // the caller drops the message then.
    void press(ComposerInput<Utf8> form, HWND owner, Notices& told);

    // Takes in the worker's news, before the picture's: places the message whose blocks are
    // made, so that a new picture's staging file is written only once that message is where it
    // can be taken off.
    void placeMessagesMade(WorkNews& news, HWND owner, Notices& told);
    // After the picture's news: sends the message that waited for its picture once it is ready.
    // pictureTrouble: the picture the user gave is not in place; a message waiting for it is
    // dropped, and the notice says so.
    void afterPicture(HWND owner, std::optional<Notice<Utf8>>& pictureTrouble, Notices& told);

    // The staging file is about to get another picture, or to be deleted: the message last
    // placed, where it names the file and the clipboard still holds it, is taken off.
    Withdrawal withdrawMessageNamingThePicture(HWND owner);

    // Clear, the window's end, and memory run out: a message not yet placed is dropped. True
    // when its press had emptied the clipboard, which holds nothing of the previous item then.
    bool drop();

    // A press waits for the picture.
    bool waitsForPicture() const { return waitingForm_.has_value(); }
    // A message's blocks are being made; the window does not close before they are placed.
    bool makesBlocks() const { return blocksJob_ != 0; }

  private:
    // The form goes out with the picture shown now, once the staging file holds it.
    void send(ComposerInput<Utf8> form, HWND owner, Notices& told);
    // The form waits until the worker has written the picture shown into the staging file again.
    void restage(ComposerInput<Utf8> form, HWND owner, Notices& told);
    // The message waiting for its picture is dropped, and why says so.
    void dropWaitingMessage(Notice<Utf8>& why);
    // The clipboard emptied for owner, once per message; false, and the user told, when another
    // program holds it.
    bool emptyClipboard(HWND owner, Notices& told);
    void placed(PublishOutcome outcome, bool namesPicture, Notices& told);

    Parts parts_;
    std::optional<ComposerInput<Utf8>> waitingForm_;
    // The worker's job making the blocks of the message pressed for last; 0: none.
    WorkId blocksJob_ = 0;
    // That message's preview, shown once it is placed, and whether it names the staging file.
    Utf8Text waitingPreview_;
    bool waitingNamesPicture_ = false;
    // The clipboard was emptied for the message not yet placed.
    bool emptied_ = false;
    // The press waiting now has had the staging file written again once.
    bool restaged_ = false;
    // The message last placed names the staging file, and the clipboard's sequence number once
    // it was placed.
    bool placedNamesPicture_ = false;
    DWORD placedSequence_ = 0;
};

}  // namespace cp
