// A data object as a program that drags builds one: each format with its content in the medium
// that program gives it (global memory, or a stream), and for a group of files each file's
// contents by its place. What the tests drop on the tool, in its process or from another.
#pragma once

// windows.h first: the other Windows headers need its types.
// clang-format off
#include <windows.h>
#include <objidl.h>
// clang-format on

#include <string>
#include <vector>

#include "platform/scoped_handles.h"
#include "tests/support/made_up_stream.h"

namespace cp::test {

struct DragOffer {
    // madeUp: a stream of madeUpSize bytes, bytes first and zeros after, made as it is read
    // (tests/support/made_up_stream.h), counting what is read into `read`.
    enum class Medium { global, stream, madeUp };
    UINT format = 0;
    std::string bytes;
    Medium medium = Medium::global;
    // The file of a group ("FileContents") the offer is; -1 for any other format.
    LONG index = -1;
    std::uint64_t madeUpSize = 0;
    ReadCount read = nullptr;
};

// A reference to a new data object offering these, in this order.
win::ComPtr<IDataObject> dataObjectOffering(std::vector<DragOffer> offers);

// The formats' numbers by the names programs register them under.
UINT registeredFormat(const wchar_t* name);

// "FileGroupDescriptorW" naming these files; FD_ATTRIBUTES and FILE_ATTRIBUTE_DIRECTORY for a
// name that ends in "\". The first sizes.size() of them say their sizes, as a mail program gives
// its attachments; the others none, as Chrome gives a dragged picture.
std::string fileGroupDescriptor(const std::vector<std::wstring>& names,
                                const std::vector<std::uint64_t>& sizes = {});

// A mail's attachments as a mail program drags them: `documents` documents of documentSize bytes
// each ("合同N.docx", made up as they are read, counted into read), then the picture's bytes
// ("主图.png") in the medium given.
std::vector<DragOffer> mailAttachments(int documents, std::uint64_t documentSize,
                                       std::string picture, DragOffer::Medium medium,
                                       ReadCount read);

// A CF_HDROP of these paths, wide.
std::string fileDropList(const std::vector<std::wstring>& paths);

// Text as UTF-16 with its closing zero, as "UniformResourceLocatorW" and CF_UNICODETEXT hold it.
std::string wideTextBytes(const std::wstring& text);

}  // namespace cp::test
