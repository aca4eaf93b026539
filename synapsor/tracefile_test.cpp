/*
 * Tests the trace file inside a per-test data home. It checks that the path lies in that home and
 * ends in temp.txt, and that numbers are written with a point whatever the locale. It also checks
 * mode 0600, that each write replaces the last and that a file left readable by others is
 * narrowed. Finally, a link or a pipe in the file's place must make the write fail without
 * touching the link's target.
 */
#include "synapsor/tracefile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <clocale>
#include <string>

#include "testing/datahomescope.h"

namespace synapsor {
namespace {

class TraceFileTest : public ::testing::Test {
 protected:
  static std::string Contents(const std::string& strPath) {
    QFile file(QString::fromStdString(strPath));
    // A file that cannot be opened reads as "(none)", so a failed comparison still shows what was
    // found.
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(none)";
  }
  static mode_t ModeOf(const std::string& strPath) {
    struct stat status {};
    // lstat describes a link itself rather than its target; 0 means nothing is there.
    return ::lstat(strPath.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
  }

  testing_support::DataHomeScope m_home;
};

TEST_F(TraceFileTest, WritesOneLineThatOnlyTheUserCanRead) {
  const std::string strPath = TraceFilePath();
  // rfind at position 0 checks that the path begins with the data home followed by a slash.
  ASSERT_EQ(strPath.rfind(m_home.Path().toStdString() + "/", 0), 0u) << strPath;
  EXPECT_EQ(strPath.substr(strPath.size() - 9), "/temp.txt");

  // A decimal comma in the user's locale changes nothing in the file.
  const std::string strLocale = std::setlocale(LC_NUMERIC, nullptr);
  // Records whether the comma locale exists, only for the failure message; the test runs either
  // way.
  const bool bComma = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  ASSERT_TRUE(WriteTrace({0.5, -1.0, 1.0, 1234.0625}));
  // The caller's numeric locale is restored before anything else runs.
  std::setlocale(LC_NUMERIC, strLocale.c_str());
  EXPECT_EQ(Contents(strPath), "0.500000,-1.000000,1.000000,1234.062500,\n")
      << (bComma ? "with a decimal comma" : "no such locale here");
  EXPECT_EQ(ModeOf(strPath), 0600u);

  ASSERT_TRUE(WriteTrace({2.0}));
  EXPECT_EQ(Contents(strPath), "2.000000,\n") << "each line replaces the last";
  ASSERT_TRUE(WriteTrace({}));
  // An empty input list still writes the line end.
  EXPECT_EQ(Contents(strPath), "\n");
}

TEST_F(TraceFileTest, AFileLeftReadableByOthersBecomesTheUsersAlone) {
  const std::string strPath = TraceFilePath();
  ASSERT_TRUE(WriteTrace({1.0}));
  // Makes the existing file readable by others, so the next write has to narrow it back to 0600.
  ASSERT_EQ(::chmod(strPath.c_str(), 0644), 0);
  ASSERT_TRUE(WriteTrace({1.0}));
  EXPECT_EQ(ModeOf(strPath), 0600u);
}

TEST_F(TraceFileTest, LeavesWhatIsNotAPlainFileAlone) {
  const std::string strPath = TraceFilePath();
  ASSERT_TRUE(WriteTrace({1.0}));  // makes the folder
  ASSERT_EQ(::unlink(strPath.c_str()), 0);
  const std::string strTarget = m_home.FilePath("elsewhere.txt").toStdString();
  {
    QFile target(QString::fromStdString(strTarget));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write("keep");
  }
  ASSERT_EQ(::symlink(strTarget.c_str(), strPath.c_str()), 0);
  EXPECT_FALSE(WriteTrace({1.0}));
  EXPECT_EQ(Contents(strTarget), "keep");

  ASSERT_EQ(::unlink(strPath.c_str()), 0);
  // A FIFO takes the file's place; the write must fail and must not wait for a reader.
  ASSERT_EQ(::mkfifo(strPath.c_str(), 0600), 0);
  EXPECT_FALSE(WriteTrace({1.0})) << "a pipe nobody reads neither blocks nor counts";
}

}  // namespace
}  // namespace synapsor
