/*
 * Runs the file helpers end to end with scripted dialogs. Each Save or Open queues one name for
 * the file dialog and writes or reads a single int32 in a temporary folder. The message box script
 * supplies the queued answers and records what was shown.
 */
#include "gui/platform/archivefiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/archive.h"
#include "testing/filedialogscript.h"
#include "testing/messageboxscript.h"

namespace {

class ArchiveFilesTest : public testing::Test {
 protected:
  std::string Path(const char* pszName) const { return m_folder.filePath(pszName).toStdString(); }
  bool Save(const std::string& strChosen, int32_t nValue) {
    m_files.Queue(strChosen);
    return SaveArchiveFile("Numbers (*.num)|*.num||", ".num",
                           [nValue](CArchive& ar) { ar << nValue; });
  }
  std::optional<int32_t> Open(const std::string& strChosen) {
    m_files.Queue(strChosen);
    int32_t nValue = 0;
    if (!OpenArchiveFile("Numbers (*.num)|*.num||", [&](CArchive& ar) { ar >> nValue; })) {
      return std::nullopt;
    }
    return nValue;
  }

  QTemporaryDir m_folder;
  testing_support::FileDialogScriptScope m_files;
  testing_support::MessageBoxScript m_boxes;
};

TEST_F(ArchiveFilesTest, SavesUnderTheExtendedNameAndReadsBack) {
  EXPECT_TRUE(Save(Path("a"), 7));
  EXPECT_EQ(Open(Path("a.num")), 7);
  // The extended name exists: the user is asked, and No keeps the file.
  m_boxes.Queue(MessageAnswer::No);
  EXPECT_FALSE(Save(Path("a"), 8));
  EXPECT_EQ(Open(Path("a.num")), 7);
  m_boxes.Queue(MessageAnswer::Yes);
  EXPECT_TRUE(Save(Path("a"), 9));
  EXPECT_EQ(Open(Path("a.num")), 9);
  // Only two questions were asked: the first save of "a" found no a.num and asked nothing, and the
  // second and third saves asked once each.
  EXPECT_EQ(m_boxes.GetShown().size(), 2u);
  EXPECT_EQ(m_files.GetRequests().front().mode, FileDialogMode::Save);
}

TEST_F(ArchiveFilesTest, ReportsWhatFails) {
  // The folder "missing" does not exist, so creating the file fails and the fixed creation text is
  // shown.
  EXPECT_FALSE(Save(Path("missing/a.num"), 1));
  EXPECT_FALSE(Open(Path("none.num")));
  QFile empty(m_folder.filePath("empty.num"));
  ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
  empty.close();
  // The empty file opens but holds no int32, so reading fails with an archive error, which is the
  // third message.
  EXPECT_FALSE(Open(Path("empty.num")));
  const std::vector<std::string> texts = m_boxes.GetTexts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], "Couldn't create the file!");
  EXPECT_NE(texts[1].find("none.num"), std::string::npos);
  EXPECT_EQ(texts[2].rfind("Archive error", 0), 0u) << texts[2];
  // Cancel writes and reads nothing.
  EXPECT_FALSE(SaveArchiveFile("", ".num", [](CArchive&) { FAIL(); }));
  EXPECT_FALSE(OpenArchiveFile("", [](CArchive&) { FAIL(); }));
}

}  // namespace
