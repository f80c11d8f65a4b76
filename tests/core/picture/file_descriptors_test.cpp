// The files of a "FileGroupDescriptorW" block read from its bytes, and the ones among them that
// may be pictures. The blocks are written member by member as FILEGROUPDESCRIPTORW and
// FILEDESCRIPTORW declare them.
#include "core/picture/file_descriptors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/byte_reader.h"
#include "core/text/bytes.h"
#include "tests/support/byte_writing.h"

namespace {

using namespace cp;

// Bits of dwFlags that say which members of a descriptor hold a value; the expectations below show
// the attributes and size read only where their bit is set, and nothing read from the write time.
constexpr std::uint32_t kProgressUi = 0x4000;   // FD_PROGRESSUI
constexpr std::uint32_t kUnicode = 0x80000000;  // FD_UNICODE
constexpr std::uint32_t kAttributes = 0x04;     // FD_ATTRIBUTES
constexpr std::uint32_t kWriteTime = 0x20;      // FD_WRITESTIME
constexpr std::uint32_t kFileSize = 0x40;       // FD_FILESIZE
// Bits of dwFileAttributes: only the directory bit makes a folder, so a file marked archive stays
// a file both here and in the picture filter.
constexpr std::uint32_t kDirectory = 0x10;      // FILE_ATTRIBUTE_DIRECTORY
constexpr std::uint32_t kArchive = 0x20;        // FILE_ATTRIBUTE_ARCHIVE

// Four bytes little-endian by default, two for each unit of cFileName.
void put(ByteBlock& out, std::uint32_t value, int bytes = 4) {
    test::putLittle(out, value, bytes);
}

// One file as a test states it; with only a name given, the descriptor says it is Unicode and
// gives no attributes and no size.
struct Described {
    std::u16string name;  // written into the 260 units of cFileName, zeros after it
    std::uint32_t flags = kUnicode;
    std::uint32_t attributes = 0;
    std::uint32_t sizeHigh = 0;
    std::uint32_t sizeLow = 0;
};

// One FILEDESCRIPTORW, every member in its order, with noise where this reader has no business.
ByteBlock descriptor(const Described& d) {
    ByteBlock out;
    put(out, d.flags);                                 // dwFlags
    // Filler in every member the reader must pass over by its fixed place, so a reader that took
    // anything from these bytes would see the wrong values.
    for (int i = 0; i < 16; ++i) out.push_back(0xC1);  // clsid
    put(out, 32), put(out, 32);                        // sizel
    put(out, 0xFFFFFFF6), put(out, 7);                 // pointl
    put(out, d.attributes);                            // dwFileAttributes
    // Three FILETIMEs of eight bytes each are 24 bytes, filled even where the flags say the write
    // time is given.
    for (int i = 0; i < 24; ++i) out.push_back(0x7E);  // the three FILETIMEs
    put(out, d.sizeHigh);                              // nFileSizeHigh
    put(out, d.sizeLow);                               // nFileSizeLow
    // At most 260 units are written: a shorter name is padded with zeros, and a name of 260 units
    // fills the room with no closing zero.
    for (std::size_t unit = 0; unit < 260; ++unit) {   // cFileName[MAX_PATH]
        put(out, unit < d.name.size() ? d.name[unit] : 0, 2);
    }
    return out;
}

// A FILEGROUPDESCRIPTORW: cItems, then the descriptors.
ByteBlock group(std::uint32_t count, const std::vector<Described>& files) {
    ByteBlock out;
    // cItems is written as given and may differ from the number of descriptors that follow, which
    // the tests of short and long counts rely on.
    put(out, count);
    for (const Described& file : files) {
        const ByteBlock one = descriptor(file);
        out.insert(out.end(), one.begin(), one.end());
    }
    return out;
}

TEST(ReadFileDescriptors, GivesEachFilesPlaceNameFolderAndSize) {
    // 4 + 16 + 8 + 8 + 4 + 24 + 4 + 4 = 72 bytes before cFileName, plus 260 × 2 = 520, is 592;
    // every descriptor offset the reader computes rests on this size.
    ASSERT_EQ(descriptor({}).size(), 592u) << "the test's descriptor is not FILEDESCRIPTORW";
    // A browser's dragged picture: no attributes, no size.
    const ByteBlock browser =
        group(1, {{u"\u5546\u54C1\u4E3B\u56FE\U0001F525.jpg", kUnicode | kProgressUi}});
    // Only FD_UNICODE and FD_PROGRESSUI are set, so no folder and no size are reported.
    const std::vector<FileDescriptor> dragged = readFileDescriptors(ByteReader(browser));
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(dragged[0].index, 0u);
    EXPECT_EQ(dragged[0].name, u"\u5546\u54C1\u4E3B\u56FE\U0001F525.jpg");
    EXPECT_FALSE(dragged[0].directory);
    EXPECT_FALSE(dragged[0].size.has_value());

    // A mail program's attachments, and a folder with the files of a group.
    const ByteBlock mail =
        group(4, {{u"\u62A5\u4EF7\u5355.xlsx", kUnicode | kFileSize | kWriteTime, 0, 0, 18734},
                  {u"\u56FE\u7247", kUnicode | kAttributes, kDirectory},
                  {u"\u56FE\u7247\\a.png", kUnicode | kAttributes | kFileSize, kArchive, 1, 5},
                  // The folder's attribute, but the flags do not say the attributes are given.
                  {u"b.jpg", kUnicode | kFileSize, kDirectory, 0, 0}});
    // Expected: the spreadsheet's size is 18734 since FD_FILESIZE is set; the folder has no size
    // since only its attributes are given; the PNG's size is 1 × 2^32 + 5 = 0x100000005; and b.jpg
    // has a given size of zero and is no folder, since FD_ATTRIBUTES is not set.
    const std::vector<FileDescriptor> files = readFileDescriptors(ByteReader(mail));
    ASSERT_EQ(files.size(), 4u);
    const struct {
        std::u16string name;
        bool directory;
        std::optional<std::uint64_t> size;
    } expected[] = {
        {u"\u62A5\u4EF7\u5355.xlsx", false, 18734},
        {u"\u56FE\u7247", true, std::nullopt},
        {u"\u56FE\u7247\\a.png", false, 0x100000005},
        {u"b.jpg", false, 0},
    };
    for (std::uint32_t i = 0; i < files.size(); ++i) {
        // Each index is the descriptor's place in the group, counted from 0.
        EXPECT_EQ(files[i].index, i);
        EXPECT_EQ(files[i].name, expected[i].name) << i;
        EXPECT_EQ(files[i].directory, expected[i].directory) << i;
        EXPECT_EQ(files[i].size, expected[i].size) << i;
    }
}

TEST(ReadFileDescriptors, ANameWithoutItsZeroFillsItsRoomAndNoMore) {
    // 260 units and no zero: the name must end at its room, and the next descriptor must still be
    // read from its own offset of 4 + 592.
    const std::u16string full(260, u'\u56FE');
    ByteBlock block = group(2, {{full}, {u"next.png"}});
    const std::vector<FileDescriptor> files = readFileDescriptors(ByteReader(block));
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].name, full);
    EXPECT_EQ(files[1].name, u"next.png");
}

TEST(ReadFileDescriptors, GivesOnlyTheDescriptorsTheBlockHoldsWhole) {
    const std::vector<Described> three = {{u"a.png"}, {u"b.png"}, {u"c.png"}};
    // Dropping the last byte leaves the third descriptor incomplete, so only the first two are
    // read.
    ByteBlock cut = group(3, three);
    cut.resize(cut.size() - 1);
    const struct {
        const char* what;
        ByteBlock block;
        std::size_t count;
    } cases[] = {
        {"a count beyond the descriptors", group(7, three), 3},
        {"the last descriptor cut off", cut, 2},
        {"a count below the descriptors", group(1, three), 1},
        {"a count of none", group(0, three), 0},
        {"the count alone", group(1, {}), 0},
        {"the count cut off", ByteBlock{1, 0, 0}, 0},
        {"no bytes", ByteBlock(), 0},
    };
    // Whatever the count says, the result is never more than the descriptors held whole; a count
    // cut to three bytes gives none, and each name read is the one at the same place in `three`.
    for (const auto& c : cases) {
        const std::vector<FileDescriptor> files = readFileDescriptors(ByteReader(c.block));
        ASSERT_EQ(files.size(), c.count) << c.what;
        for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(files[i].name, three[i].name);
    }
}

TEST(ReadFileDescriptors, ReadsNoMoreThanTheMostADragBrings) {
    // One descriptor more than the most, under a count of 0xFFFFFFFF: the reader stops at
    // kMostFileDescriptors however large the count and the block.
    const std::vector<Described> many(kMostFileDescriptors + 1, Described{u"x.png"});
    const ByteBlock block = group(0xFFFFFFFF, many);
    EXPECT_EQ(readFileDescriptors(ByteReader(block)).size(), kMostFileDescriptors);
}

TEST(FilesThatMayBePictures, LeaveOutFoldersAndShortcutsAndKeepTheOrder) {
    // Seven files: ".URL" and ".Url" are left out whatever their case, and so is the folder;
    // "page.url.png" and a bare "url" are kept because they do not end in ".url"; the archive file
    // is kept.
    const ByteBlock block = group(7, {{u"\u5546\u54C1.URL"},
                                      {u"photos", kUnicode | kAttributes, kDirectory},
                                      {u"main.jpg"},
                                      {u"link.Url"},
                                      {u"page.url.png"},
                                      {u"url"},
                                      {u"shot.bmp", kUnicode | kAttributes, kArchive}});
    const std::vector<FileDescriptor> pictures =
        filesThatMayBePictures(readFileDescriptors(ByteReader(block)));
    std::vector<std::uint32_t> indexes;
    for (const FileDescriptor& file : pictures) indexes.push_back(file.index);
    // The kept files keep their indexes in the group, not new places in the filtered list.
    EXPECT_EQ(indexes, (std::vector<std::uint32_t>{2, 4, 5, 6}));
}

}  // namespace
