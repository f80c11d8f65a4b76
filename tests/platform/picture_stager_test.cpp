// Paste and clear of the picture with the real clipboard and files: the box and the staging
// file hold the same bytes, a failed save blanks the box and tells the user, and a paste
// that finds no picture leaves an empty file.
#include "platform/picture_stager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/run_directory.h"
#include "platform/scoped_handles.h"
#include "platform/staging_file.h"
#include "platform/text_conversion.h"
#include "tests/support/ansi_text.h"
#include "tests/support/peer_process.h"

namespace {

using namespace cp;

// "图片保存失败：" and "错误提示！" in UTF-8, as the notice takes them.
const std::string kPictureNotSaved = u8"图片保存失败：";
const std::string kErrorTitle = u8"错误提示！";
// "/待发图片.bmp" in GBK.
const AnsiText kStagingSuffix = "/\xB4\xFD\xB7\xA2\xCD\xBC\xC6\xAC.bmp";
// The wide form of the staging file's name, with its leading slash; SetUp joins it to the test
// folder to make `path`.
const std::wstring kStagingName = L"/待发图片.bmp";

// Stands in for the window's picture box: each setPicture replaces `held` whole, so a test reads
// `held` to see what the last paste or clear left.
class BoxStandIn final : public PictureHolder {
  public:
    void setPicture(ByteBlock bytes) override { held = std::move(bytes); }
    const ByteBlock& heldBytes() const override { return held; }

    ByteBlock held;
};

// Keeps every notice as a (text, title) pair in the order shown, so a test can check that none
// appeared or that exactly one did, with its words.
class RecordingNotice final : public NoticeBox {
  public:
    void show(const AnsiText& text, const AnsiText& title) override {
        shown.emplace_back(text, title);
    }

    std::vector<std::pair<AnsiText, AnsiText>> shown;
};

// Runs test-peer with the command; the peer must report ready and end with exit code 0, which
// test-peer gives only when its action succeeded.
void placeWithPeer(const std::string& command) {
    test::PeerProcess peer(command);
    ASSERT_TRUE(peer.isReady()) << command;
    ASSERT_EQ(peer.exitCode(), 0u) << command;
}

// False when the file is missing or cannot be read whole.
bool readWholeFile(const std::wstring& path, ByteBlock& bytes) {
    // Opened with FILE_SHARE_READ only, so this fails while hold-file keeps the file open, shared
    // with no one.
    const win::File file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    bytes.assign(GetFileSize(file.get(), nullptr), 0);
    DWORD read = 0;
    // An empty file counts as read whole without a ReadFile call; otherwise one read must fill the
    // buffer exactly, e.g. 194 bytes for the 7 by 5 paste.
    return bytes.empty() ||
           (ReadFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) &&
            read == bytes.size());
}

class PictureStagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // "待发淺": the GBK trail byte of the last character is 0x5C, a backslash.
        folder = runDirectory() + L"\\staging 待发淺" +
                 std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
        path = folder + kStagingName;
    }
    void TearDown() override {
        // The file goes first: RemoveDirectoryW removes only an empty folder.
        DeleteFileW(path.c_str());
        RemoveDirectoryW(folder.c_str());
    }

    ByteBlock stagedBytes() const {
        ByteBlock bytes;
        // A missing file marks the test failed but still returns, so the comparison after it runs
        // on whatever was read.
        EXPECT_TRUE(readWholeFile(path, bytes)) << "the staging file is missing";
        return bytes;
    }
    bool stagingFileExists() const {
        return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // The argument is put-bitmap's W H BPP RRGGBB; BPP 0 takes the display's depth, as a
    // screenshot has it.
    void pasteScreenshot(const std::string& widthHeightColour) {
        placeWithPeer("put-bitmap " + widthHeightColour);
        pastePicture(nullptr, box, path, notice);
    }

    std::wstring folder;
    std::wstring path;
    BoxStandIn box;
    RecordingNotice notice;
};

TEST_F(PictureStagerTest, PasteStagesExactlyWhatTheBoxHolds) {
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock first = box.held;
    // 54 header bytes, then 5 rows of 28 bytes: 7 pixels at 4 bytes each, so 194 bytes in all.
    EXPECT_EQ(first.size(), 54u + 28 * 5);
    EXPECT_EQ(stagedBytes(), first);

    pasteScreenshot("3 2 0 CC3366");  // smaller: nothing of the first may be left behind
    // 3 pixels at 4 bytes make 12 a row, 2 rows, so 78 bytes; the file must shrink to this, not
    // keep the 194-byte paste's tail.
    EXPECT_EQ(box.held.size(), 54u + 12 * 2);
    EXPECT_NE(box.held, first);
    EXPECT_EQ(stagedBytes(), box.held);
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(PictureStagerTest, PasteThatFindsNoPictureBlanksTheBoxAndEmptiesTheFile) {
    struct NoPictureCase {
        const char* what;
        std::string placeCommand;
        // True when the paste runs while another process keeps the clipboard open.
        bool heldElsewhere;
    };
    const NoPictureCase cases[] = {
        {"text only", "put-text \"copied text\"", false},
        {"a bitmap of a depth no memory DC takes", "put-bitmap 4 4 8 336699", false},
        {"the clipboard held open elsewhere", "put-bitmap 4 4 0 336699", true},
    };
    for (const NoPictureCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a real picture, so the blanked box and the emptied file show the
        // paste did something.
        pasteScreenshot("7 5 0 3366CC");
        ASSERT_FALSE(box.held.empty());
        placeWithPeer(c.placeCommand);
        if (c.heldElsewhere) {
            // The holder lives only through this one paste.
            const test::PeerProcess holder("hold-clipboard 20000");
            ASSERT_TRUE(holder.isReady());
            pastePicture(nullptr, box, path, notice);
        } else {
            pastePicture(nullptr, box, path, notice);
        }
        EXPECT_TRUE(box.held.empty());
        EXPECT_TRUE(stagedBytes().empty());
        EXPECT_TRUE(notice.shown.empty());
    }
}

TEST_F(PictureStagerTest, PictureThatCannotBeSavedIsDroppedAndTheUserTold) {
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock saved = stagedBytes();
    placeWithPeer("put-bitmap 3 2 0 CC3366");
    {
        // The path reaches the peer as ANSI text on its command line; the peer's unshared open
        // makes the tool's write fail.
        const test::PeerProcess holder("hold-file \"" + test::ansiFromWide(path) + "\" 20000");
        ASSERT_TRUE(holder.isReady());
        pastePicture(nullptr, box, path, notice);
    }
    EXPECT_TRUE(box.held.empty()) << "no document may name a file holding another picture";
    ASSERT_EQ(notice.shown.size(), 1u);
    // The notice text is the prefix followed by the staging path in UTF-8.
    EXPECT_EQ(notice.shown[0].first, kPictureNotSaved + utf8FromWide(path));
    EXPECT_EQ(notice.shown[0].second, kErrorTitle);
    // The failed write changed nothing: the first paste's bytes are still on disk.
    EXPECT_EQ(stagedBytes(), saved);
}

TEST_F(PictureStagerTest, NoPictureAndAFileThatCannotBeWrittenStaysSilent) {
    placeWithPeer("put-text \"copied text\"");
    const test::PeerProcess holder("hold-file \"" + test::ansiFromWide(path) + "\" 20000");
    ASSERT_TRUE(holder.isReady());
    // Emptying the file fails here as well, yet no notice is shown when there was no picture to
    // save.
    pastePicture(nullptr, box, path, notice);
    EXPECT_TRUE(box.held.empty());
    EXPECT_TRUE(notice.shown.empty());
}

TEST_F(PictureStagerTest, ClearBlanksTheBoxAndKeepsTheFile) {
    pasteScreenshot("7 5 0 3366CC");
    const ByteBlock pasted = box.held;
    // Clear touches only the box; the file keeps the pasted bytes.
    clearPicture(box);
    EXPECT_TRUE(box.held.empty());
    EXPECT_EQ(stagedBytes(), pasted);
}

TEST_F(PictureStagerTest, DeleteRemovesTheFileAndAMissingFileIsNoError) {
    pasteScreenshot("2 2 0 000000");
    ASSERT_TRUE(stagingFileExists());
    deleteStagingFile(path);
    EXPECT_FALSE(stagingFileExists());
    // A second delete, of a file already gone, must leave things as they are.
    deleteStagingFile(path);
    EXPECT_FALSE(stagingFileExists());
}

TEST_F(PictureStagerTest, WriteWholeFile) {
    struct WriteCase {
        const char* what;
        std::wstring path;
        ByteBlock data;
        bool written;
    };
    const ByteBlock longer(5000, 0xAB);
    // A 5000-byte file first, so each shorter write shows the file is cut to the new data rather
    // than overwritten in place.
    ASSERT_TRUE(writeWholeFile(path, longer));
    const WriteCase cases[] = {
        {"replaces a longer file from its first byte", path, {1, 2, 3}, true},
        {"empty data leaves an empty file", path, {}, true},
        {"a whole picture", path, ByteBlock(70000, 0x5C), true},
        {"empty path", L"", {1}, false},
        {"missing folder", folder + L"\\missing\\x.bmp", {1}, false},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(writeWholeFile(c.path, c.data), c.written);
        ByteBlock onDisk;
        // Failed writes are checked only by their false result; nothing is read back.
        if (c.written) {
            ASSERT_TRUE(readWholeFile(c.path, onDisk));
            EXPECT_EQ(onDisk, c.data);
        }
    }
}

TEST(StagingPaths, RunDirectoryIsTheProgramsFolder) {
    const std::wstring directory = runDirectory();
    ASSERT_FALSE(directory.empty());
    EXPECT_NE(directory.back(), L'\\');
    // With no trailing backslash, the run directory joined with the test program's name must name
    // that file, not a folder.
    const DWORD attributes = GetFileAttributesW((directory + L"\\platform_tests.exe").c_str());
    ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

TEST(StagingPaths, RunDirectoryIgnoresTheCurrentDirectory) {
    const std::wstring before = runDirectory();
    char current[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof current, current);
    // Moves the current directory to the drive's root and back; an unchanged result shows
    // runDirectory comes from the program's location.
    ASSERT_TRUE(SetCurrentDirectoryA("C:\\"));
    EXPECT_EQ(runDirectory(), before);
    SetCurrentDirectoryA(current);
}

TEST(StagingPaths, StagingImageSitsBesideTheProgram) {
    EXPECT_EQ(stagingImagePath("C:\\tools"), "C:\\tools" + kStagingSuffix);
    // The GBK suffix starts with a slash, so it is appended as is, even to a bare drive.
    EXPECT_EQ(stagingImagePath("C:"), "C:" + kStagingSuffix);
    // Written by the path the tool makes, read back beside this program by the program's own
    // full path.
    const std::wstring staged = wideFromUtf8(stagingImagePath<Utf8>(utf8FromWide(runDirectory())));
    ASSERT_TRUE(writeWholeFile(staged, {7, 8, 9}));
    wchar_t self[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, self, MAX_PATH), 0u);
    std::wstring beside = self;
    // Swaps the program's file name, after the last backslash, for the staging name, so the read
    // goes by a path built apart from the tool's.
    beside.replace(beside.rfind(L'\\') + 1, std::wstring::npos, L"待发图片.bmp");
    ByteBlock onDisk;
    EXPECT_TRUE(readWholeFile(beside, onDisk));
    EXPECT_EQ(onDisk, (ByteBlock{7, 8, 9}));
    // Leaves no staging file beside the test program.
    deleteStagingFile(staged);
}

}  // namespace
