/*
 * Builds an IDataObject that offers a list of DragOffers as a drop source would, and the byte
 * blocks such offers carry. These blocks are file group descriptors, DROPFILES lists and wide
 * text. GetData and QueryGetData pick an offer by format, medium and index. GetData hands out a
 * fresh copy or stream for each call, so each receiver frees its own. The object counts its
 * references and deletes itself when the last is released.
 */
#include "tests/support/data_object.h"

#include <shlobj.h>

#include <cstring>
#include <utility>

namespace cp::test {

namespace {

// At least one byte is allocated, so an empty offer still gets a block that can be locked.
win::GlobalBlock globalCopy(const std::string& bytes) {
    win::GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes.empty() ? 1 : bytes.size()));
    if (!block) return block;
    const win::GlobalLockGuard lock(block.get());
    if (!lock.data()) return {};
    std::memcpy(lock.data(), bytes.data(), bytes.size());
    return block;
}

// references_ starts at 1, the reference that dataObjectOffering hands on; the private destructor
// leaves Release as the only way to destroy it.
class DataObject final : public IDataObject {
  public:
    explicit DataObject(std::vector<DragOffer> offers) : offers_(std::move(offers)) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDataObject)) {
            *object = static_cast<IDataObject*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override {
        return static_cast<ULONG>(InterlockedIncrement(&references_));
    }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        // The last release deletes the object; nothing may touch it afterward.
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* asked, STGMEDIUM* medium) override {
        if (!asked || !medium) return E_INVALIDARG;
        const DragOffer* offer = find(*asked);
        if (!offer) return DV_E_FORMATETC;
        *medium = STGMEDIUM{};
        if (offer->medium == DragOffer::Medium::madeUp) {
            win::ComPtr<IStream> stream =
                madeUpStream(offer->bytes, offer->madeUpSize, offer->read);
            medium->tymed = TYMED_ISTREAM;
            medium->pstm = stream.get();
            // The caller gets a reference of its own besides the one stream holds until this
            // returns.
            medium->pstm->AddRef();
            return S_OK;
        }
        win::GlobalBlock block = globalCopy(offer->bytes);
        if (!block) return E_OUTOFMEMORY;
        if (offer->medium == DragOffer::Medium::global) {
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = block.release();
            return S_OK;
        }
        // A stream of its own over a copy, which it frees; read from its start.
        IStream* stream = nullptr;
        // TRUE makes the stream free the block when released, so GlobalBlock gives it up only
        // after creation succeeded; on failure GlobalBlock still frees it.
        if (FAILED(CreateStreamOnHGlobal(block.get(), TRUE, &stream))) return E_OUTOFMEMORY;
        block.release();
        medium->tymed = TYMED_ISTREAM;
        medium->pstm = stream;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Uses the same matching as GetData, so whatever this accepts GetData can serve.
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* asked) override {
        return asked && find(*asked) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) override {
        if (out) out->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (!formats) return E_INVALIDARG;
        // Only reading is listed; formats come in offer order.
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<FORMATETC> listed;
        for (const DragOffer& offer : offers_) listed.push_back(formatOf(offer));
        return SHCreateStdEnumFmtEtc(static_cast<UINT>(listed.size()), listed.data(), formats);
    }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override {
        return OLE_E_ADVISENOTSUPPORTED;
    }

  private:
    ~DataObject() = default;

    // Both stream offers and made-up offers report TYMED_ISTREAM, and lindex carries the offer's
    // index, which tells FileContents entries apart.
    static FORMATETC formatOf(const DragOffer& offer) {
        const DWORD tymed =
            offer.medium == DragOffer::Medium::global ? TYMED_HGLOBAL : TYMED_ISTREAM;
        return {static_cast<CLIPFORMAT>(offer.format), nullptr, DVASPECT_CONTENT, offer.index,
                tymed};
    }

    const DragOffer* find(const FORMATETC& asked) const {
        for (const DragOffer& offer : offers_) {
            const FORMATETC given = formatOf(offer);
            // A format match, one shared medium bit, and the same index unless the caller asked
            // for -1, which takes any. Example: FileContents at lindex 2 with TYMED_ISTREAM picks
            // the offer of index 2. The first match wins.
            if (given.cfFormat == asked.cfFormat && (given.tymed & asked.tymed) &&
                (given.lindex == asked.lindex || asked.lindex == -1)) {
                return &offer;
            }
        }
        return nullptr;
    }

    std::vector<DragOffer> offers_;
    LONG references_ = 1;
};

// Host byte order, which on Windows is little-endian.
void put32(std::string& out, std::size_t at, DWORD value) {
    std::memcpy(&out[at], &value, sizeof value);
}

}  // namespace

win::ComPtr<IDataObject> dataObjectOffering(std::vector<DragOffer> offers) {
    win::ComPtr<IDataObject> object;
    *object.receive() = new DataObject(std::move(offers));
    return object;
}

UINT registeredFormat(const wchar_t* name) {
    return RegisterClipboardFormatW(name);
}

std::string fileGroupDescriptor(const std::vector<std::wstring>& names,
                                const std::vector<std::uint64_t>& sizes) {
    constexpr std::size_t kDescriptor = sizeof(FILEDESCRIPTORW);
    // A UINT count, then one FILEDESCRIPTORW per name, all zeroed to start.
    std::string block(sizeof(UINT) + names.size() * kDescriptor, '\0');
    put32(block, 0, static_cast<DWORD>(names.size()));
    for (std::size_t i = 0; i < names.size(); ++i) {
        FILEDESCRIPTORW descriptor{};
        std::wstring name = names[i];
        // A trailing backslash marks a folder: it is cut from the name and the entry is flagged a
        // directory.
        if (!name.empty() && name.back() == L'\\') {
            name.pop_back();
            descriptor.dwFlags = FD_ATTRIBUTES;
            descriptor.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        }
        // When sizes is shorter than names, the later entries carry no size flag.
        if (i < sizes.size()) {
            descriptor.dwFlags |= FD_FILESIZE;
            descriptor.nFileSizeHigh = static_cast<DWORD>(sizes[i] >> 32);
            descriptor.nFileSizeLow = static_cast<DWORD>(sizes[i]);
        }
        // At most MAX_PATH-1 characters are copied, so the zeroed last place always closes the
        // name; longer names are cut.
        wcsncpy(descriptor.cFileName, name.c_str(), MAX_PATH - 1);
        std::memcpy(&block[sizeof(UINT) + i * kDescriptor], &descriptor, kDescriptor);
    }
    return block;
}

std::vector<DragOffer> mailAttachments(int documents, std::uint64_t documentSize,
                                       std::string picture, DragOffer::Medium medium,
                                       ReadCount read) {
    std::vector<std::wstring> names;
    // With documents=2 the names are 合同0.docx, 合同1.docx and 主图.png. Offers 0 and 1 are the
    // documents and 2 is the picture, matching the descriptor's order.
    for (int i = 0; i < documents; ++i) names.push_back(L"合同" + std::to_wstring(i) + L".docx");
    names.push_back(L"主图.png");
    const UINT contents = registeredFormat(L"FileContents");
    std::vector<DragOffer> offers = {
        {registeredFormat(L"FileGroupDescriptorW"), fileGroupDescriptor(names)}};
    for (LONG i = 0; i < documents; ++i) {
        // The length 8 is given because the bytes hold zeros; each document is a made-up stream
        // reporting documentSize.
        offers.push_back({contents, std::string("PK\x03\x04\x14\x00\x06\x00", 8),
                          DragOffer::Medium::madeUp, i, documentSize, read});
    }
    offers.push_back({contents, std::move(picture), medium, static_cast<LONG>(documents)});
    return offers;
}

// The same DROPFILES layout as fileList, but as bytes for an offer.
std::string fileDropList(const std::vector<std::wstring>& paths) {
    DROPFILES header{};
    header.pFiles = sizeof header;
    header.fWide = TRUE;
    std::wstring list;
    for (const std::wstring& path : paths) list += path + L'\0';
    list += L'\0';
    std::string block(reinterpret_cast<const char*>(&header), sizeof header);
    block.append(reinterpret_cast<const char*>(list.data()), list.size() * sizeof(wchar_t));
    return block;
}

// The zero unit is included: L"ab" gives 6 bytes.
std::string wideTextBytes(const std::wstring& text) {
    return std::string(reinterpret_cast<const char*>(text.c_str()),
                       (text.size() + 1) * sizeof(wchar_t));
}

}  // namespace cp::test
