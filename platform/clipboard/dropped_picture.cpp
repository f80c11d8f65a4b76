#include "platform/clipboard/dropped_picture.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>

#include "core/picture/clipboard_dib.h"
#include "core/picture/file_descriptors.h"
#include "core/picture/html_pictures.h"
#include "core/picture/picture_address.h"
#include "platform/clipboard/clipboard_picture.h"
#include "platform/picture/bmp_bytes.h"
#include "platform/scoped_handles.h"
#include "platform/text_conversion.h"

namespace cp {

namespace {

// A medium the data object handed over, released with it.
class Medium {
  public:
    Medium() = default;
    ~Medium() { release(); }
    Medium(const Medium&) = delete;
    Medium& operator=(const Medium&) = delete;

    // Asks data for format (at index, for one of a group of files) in one of the media tymed
    // names; false when it gives none.
    bool get(IDataObject& data, UINT format, DWORD tymed, LONG index = -1) {
        release();
        FORMATETC asked{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, index, tymed};
        held_ = SUCCEEDED(data.GetData(&asked, &medium_));
        if (held_ && !(medium_.tymed & tymed)) release();
        return held_;
    }
    const STGMEDIUM& medium() const { return medium_; }
    // The global block, made the tool's: taken over where the data object gave it away (no
    // pUnkForRelease), else copied, since its giver frees it. None where it cannot be had.
    win::GlobalBlock takeBlock() {
        win::GlobalBlock block;
        if (!held_ || medium_.tymed != TYMED_HGLOBAL || !medium_.hGlobal) return block;
        if (!medium_.pUnkForRelease) {
            block.reset(std::exchange(medium_.hGlobal, nullptr));
            held_ = false;
            medium_ = STGMEDIUM{};
            return block;
        }
        const SIZE_T size = GlobalSize(medium_.hGlobal);
        block.reset(GlobalAlloc(GMEM_MOVEABLE, size ? size : 1));
        const win::GlobalLockGuard from(medium_.hGlobal);
        const win::GlobalLockGuard to(block.get());
        if (!from.data() || !to.data()) return win::GlobalBlock();
        std::memcpy(to.data(), from.data(), size);
        return block;
    }
    void release() {
        if (held_) ReleaseStgMedium(&medium_);
        held_ = false;
        medium_ = STGMEDIUM{};
    }

  private:
    STGMEDIUM medium_{};
    bool held_ = false;
};

UINT registered(const wchar_t* name) {
    return RegisterClipboardFormatW(name);
}

// The data object's blocks of global memory, for the formats a paste reads.
class DataObjectBlocks final : public OfferedBlocks {
  public:
    explicit DataObjectBlocks(IDataObject& data) : data_(data) {}

    HGLOBAL block(UINT format) override {
        return medium_.get(data_, format, TYMED_HGLOBAL) ? medium_.medium().hGlobal : nullptr;
    }
    UINT ownBitmapFormat() override {
        win::ComPtr<IEnumFORMATETC> formats;
        if (FAILED(data_.EnumFormatEtc(DATADIR_GET, formats.receive())) || !formats) return 0;
        FORMATETC one{};
        while (formats->Next(1, &one, nullptr) == S_OK) {
            if (one.ptd) CoTaskMemFree(one.ptd);
            const UINT format = one.cfFormat;
            if (format == CF_BITMAP || format == CF_DIB || format == CF_DIBV5) return format;
        }
        return 0;
    }

  private:
    IDataObject& data_;
    Medium medium_;
};

bool offers(IDataObject& data, UINT format) {
    FORMATETC asked{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1,
                    TYMED_HGLOBAL | TYMED_ISTREAM};
    return format != 0 && data.QueryGetData(&asked) == S_OK;
}

// CF_HDROP: the first files, opened now.
std::vector<PictureFileToTake> droppedFiles(IDataObject& data) {
    std::vector<PictureFileToTake> files;
    Medium list;
    if (!list.get(data, CF_HDROP, TYMED_HGLOBAL)) return files;
    for (std::wstring& path : filesOf(static_cast<HDROP>(list.medium().hGlobal))) {
        if (files.size() == kMostDroppedFilesOpened) break;
        files.push_back(openPictureFileNow(std::move(path)));
    }
    return files;
}

// One file's contents as "FileContents" gives them in any medium: global memory made the
// tool's, or a stream kept for the worker; nothing is read.
void holdContents(IDataObject& data, VirtualFile& file, LONG index) {
    Medium contents;
    if (!contents.get(data, registered(L"FileContents"),
                      TYMED_HGLOBAL | TYMED_ISTREAM | TYMED_ISTORAGE, index)) {
        file.problem = PictureFileProblem::unreadable;
    } else if (contents.medium().tymed == TYMED_HGLOBAL) {
        file.block = contents.takeBlock();
        if (!file.block) file.problem = PictureFileProblem::unreadable;
    } else if (contents.medium().tymed == TYMED_ISTREAM && contents.medium().pstm) {
        if (!file.stream.hold(*contents.medium().pstm)) {
            file.problem = PictureFileProblem::unreadable;
        }
    } else {
        // A storage holds a compound document, no picture file.
        file.problem = PictureFileProblem::notAPicture;
    }
}

// "FileGroupDescriptorW" and "FileContents": the files that may be pictures, in order, each
// asked for in every medium and held for the worker.
std::vector<VirtualFile> virtualFiles(IDataObject& data) {
    std::vector<VirtualFile> files;
    Medium group;
    if (!group.get(data, registered(L"FileGroupDescriptorW"), TYMED_HGLOBAL)) return files;
    std::vector<FileDescriptor> described;
    {
        const win::GlobalLockGuard lock(group.medium().hGlobal);
        if (!lock.data()) return files;
        described = filesThatMayBePictures(readFileDescriptors(ByteReader(
            static_cast<const unsigned char*>(lock.data()), GlobalSize(group.medium().hGlobal))));
    }
    for (const FileDescriptor& one : described) {
        VirtualFile file;
        file.name.assign(one.name.begin(), one.name.end());
        file.size = one.size;
        if (one.size && *one.size > kLargestPictureFile) {
            file.problem = PictureFileProblem::tooManyBytes;
        } else {
            holdContents(data, file, static_cast<LONG>(one.index));
        }
        files.push_back(std::move(file));
    }
    return files;
}

// A DIB whose alpha means something as its bytes, or any other DIB as the bitmap Windows would
// make of it, as a paste reads them; one larger than the tool takes is refused from its header.
bool takeDroppedBitmap(DataObjectBlocks& offered, OfferedPicture& taken) {
    if (takePremultipliedDib(offered, taken)) return true;
    const UINT own = offered.ownBitmapFormat();
    if (own != CF_DIB && own != CF_DIBV5) return false;
    const ByteBlock dib = bytesOfBlock(offered.block(own));
    const std::optional<ClipboardDib> view = readClipboardDib(ByteReader(dib));
    if (!view) return false;
    if (!fitsTheTool(view->picture.width, view->picture.height)) {
        taken.refused = PictureFileProblem::tooLarge;
        return true;
    }
    taken.bitmap = dibToBmpBytes(dib);
    return !taken.bitmap.empty();
}

// The text of a format in UTF-16, or in the system's code page.
std::wstring textOf(IDataObject& data, UINT format, bool wide) {
    Medium text;
    if (!text.get(data, format, TYMED_HGLOBAL)) return std::wstring();
    const std::optional<ByteBlock> bytes = blockBytes(text.medium().hGlobal, 1u << 16);
    if (!bytes) return std::wstring();
    if (wide) {
        std::wstring units(bytes->size() / sizeof(wchar_t), L'\0');
        std::copy_n(bytes->data(), units.size() * sizeof(wchar_t),
                    reinterpret_cast<unsigned char*>(&units[0]));
        return units.substr(0, units.find(L'\0'));
    }
    const std::string narrow(bytes->begin(), std::find(bytes->begin(), bytes->end(), 0));
    return wideFromSystemCodePage(SystemCodePageText(narrow));
}

// The web address the drop names a picture by: a browser's link or an address dragged as text;
// empty where it names none.
Utf8Text droppedAddress(IDataObject& data) {
    const std::wstring texts[] = {textOf(data, registered(L"UniformResourceLocatorW"), true),
                                  textOf(data, registered(L"UniformResourceLocator"), false),
                                  textOf(data, CF_UNICODETEXT, true)};
    for (const std::wstring& text : texts) {
        if (std::optional<Utf8Text> address = pictureAddress(utf8FromWide(text))) {
            return std::move(*address);
        }
    }
    return Utf8Text();
}

// Each kind is asked for in the one order, and its asking says whether it is offered: every
// call goes to the program the drop came from, which waits for it (about a millisecond each
// under Wine), so a list of the formats first would cost more calls than it saves. A chat
// program's documents are read from the clipboard only.
OfferedKinds everyKindOfDrop() {
    OfferedKinds kinds;
    for (OfferedKind kind : {OfferedKind::files, OfferedKind::filesInMemory, OfferedKind::png,
                             OfferedKind::bitmap, OfferedKind::page, OfferedKind::address}) {
        kinds.add(kind);
    }
    return kinds;
}

// The kind read into taken; false where it gives nothing.
bool takeFromDrop(OfferedKind kind, IDataObject& data, DataObjectBlocks& blocks,
                  OfferedPicture& taken) {
    switch (kind) {
        case OfferedKind::files:
            taken.files = droppedFiles(data);
            return !taken.files.empty();
        case OfferedKind::filesInMemory:
            taken.virtualFiles = virtualFiles(data);
            return !taken.virtualFiles.empty();
        case OfferedKind::png:
            return takeCopiedPng(blocks, taken);
        case OfferedKind::bitmap:
            return takeDroppedBitmap(blocks, taken);
        case OfferedKind::page: {
            // The page's picture is chosen on the worker; the address dragged beside it is taken
            // now, for where the page names none.
            Medium html;
            if (html.get(data, registered(L"HTML Format"), TYMED_HGLOBAL)) {
                taken.page = htmlBlockBytes(html.medium().hGlobal);
            }
            if (taken.page.empty()) return false;
            taken.address = droppedAddress(data);
            return true;
        }
        case OfferedKind::address:
            taken.address = droppedAddress(data);
            return !taken.address.empty();
        case OfferedKind::chatMessage:
            break;
    }
    return false;
}

}  // namespace

// A text is read as it passes (64 KiB at the most): only one that is a picture's address alone
// is taken, so that a drag of words is refused before it is dropped.
bool offersAPicture(IDataObject& data) {
    const UINT formats[] = {CF_HDROP,
                            registered(L"FileGroupDescriptorW"),
                            registered(L"PNG"),
                            registered(L"image/png"),
                            CF_DIBV5,
                            CF_DIB,
                            registered(L"HTML Format"),
                            registered(L"UniformResourceLocatorW"),
                            registered(L"UniformResourceLocator")};
    return std::any_of(std::begin(formats), std::end(formats),
                       [&](UINT format) { return offers(data, format); }) ||
           (offers(data, CF_UNICODETEXT) &&
            pictureAddress(utf8FromWide(textOf(data, CF_UNICODETEXT, true))).has_value());
}

OfferedPicture readDroppedPicture(IDataObject& data) {
    OfferedPicture taken;
    DataObjectBlocks blocks(data);
    for (OfferedKind kind : kindsToTry(everyKindOfDrop())) {
        if (takeFromDrop(kind, data, blocks, taken)) {
            taken.kind = kind;
            break;
        }
    }
    return taken;
}

}  // namespace cp
