// A picture dragged from another program through OLE, as Chrome drags one out of a page: the
// real drag of that program, its pointer moved onto the tool's picture box and its button let go
// there. The tool answers with a copy and takes the picture's exact pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "started_tool.h"
#include "tests/support/code_page_text.h"
#include "tests/support/peer_process.h"
#include "tests/support/picture_files.h"

namespace cp::e2e {
namespace {

struct DragCase {
    const char* what;
    const char* medium;
    int documents;
};

// The picture's bytes in memory, as Chrome gives them, or in a stream that the tool's worker
// reads from the other program after the drop, as a mail program gives its attachments, with
// two documents of 50 MiB before it.
TEST_F(StartedTool, APictureDraggedFromAnotherProgramIsTaken) {
    const test::Picture picture = {3,
                                   2,
                                   {0xFF102030, 0xFF405060, 0xFF708090,  //
                                    0xFFA0B0C0, 0xFFD0E0F0, 0xFF000000}};
    const std::vector<unsigned char> expected =
        test::bmp24File(3, 2, {0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0x000000});
    const std::wstring file = tool.folder().widePath() + L"\\dragged.png";
    ASSERT_TRUE(test::writeFile(file, test::pngFile(picture)));
    const RECT box = tool.screenRect(ControlId::图片框1);
    const std::string at = std::to_string((box.left + box.right) / 2) + " " +
                           std::to_string((box.top + box.bottom) / 2);

    const DragCase cases[] = {
        {"a file held in memory", "global", 0},
        {"a mail's attachments in streams, documents first", "stream", 2},
    };
    for (const DragCase& drag : cases) {
        SCOPED_TRACE(drag.what);
        DeleteFileW(tool.folder().wideStagingFile().c_str());
        const test::PeerProcess dragging(SystemCodePageText("drag-file \"") +
                                         test::systemCodePageFromWide(file) +
                                         SystemCodePageText("\" " + at + " " + drag.medium + " " +
                                                            std::to_string(drag.documents)));
        ASSERT_TRUE(dragging.isReady()) << "the drop was not taken as a copy";
        ASSERT_TRUE(tool.pictureWorkEnded());
        EXPECT_EQ(readWholeFile(tool.folder().wideStagingFile()),
                  std::string(expected.begin(), expected.end()));
        dragging.release();
        EXPECT_EQ(dragging.exitCode(), 0u);
    }
}

}  // namespace
}  // namespace cp::e2e
