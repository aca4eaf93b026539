#include "core/platform/diskfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/platform/archive.h"
#include "core/platform/archiveexception.h"
#include "core/platform/fileexception.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, and the umask as it was.
class DiskFileTest : public testing::Test {
 protected:
  DiskFileTest()
      : m_folder(fs::temp_directory_path() /
                 ("velkor-diskfile-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_nUmask(::umask(022)) {
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  ~DiskFileTest() override {
    ::umask(m_nUmask);
    fs::remove_all(m_folder);
  }

  std::string Path(const std::string& strName) const { return (m_folder / strName).string(); }

  static void Save(const std::string& strPath, const std::string& strText) {
    CDiskFile file(strPath, CDiskFile::modeWrite);
    file.Write(strText.data(), strText.size());
    file.Commit();
  }
  static std::string Contents(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static mode_t Mode(const std::string& strPath) {
    struct stat st {};
    ::stat(strPath.c_str(), &st);
    return st.st_mode & 07777;
  }
  // The names in the folder: a save leaves no temporary file behind.
  size_t Entries() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {}));
  }

  fs::path m_folder;
  mode_t m_nUmask;
};

TEST_F(DiskFileTest, ANewFileTakesTheUsersUmask) {
  for (const mode_t nUmask : {mode_t{022}, mode_t{077}, mode_t{0}, mode_t{027}}) {
    SCOPED_TRACE(nUmask);
    ::umask(nUmask);
    const std::string strPath = Path("new-" + std::to_string(nUmask));
    Save(strPath, "session");
    EXPECT_EQ(Mode(strPath), 0666 & ~nUmask);
    EXPECT_EQ(Contents(strPath), "session");
  }
}

TEST_F(DiskFileTest, AReplacedFileKeepsItsPermissions) {
  const std::string strPath = Path("kept");
  Save(strPath, "old");
  ::chmod(strPath.c_str(), 0600);
  ::umask(0);
  Save(strPath, "new");
  EXPECT_EQ(Contents(strPath), "new");
  EXPECT_EQ(Mode(strPath), 0600);
}

TEST_F(DiskFileTest, SavingOverALinkReplacesItsTarget) {
  fs::create_directories(m_folder / "data");
  const std::string strTarget = Path("data/run.msf");
  Save(strTarget, "old");
  fs::create_symlink("data/run.msf", m_folder / "relative.msf");
  fs::create_symlink(m_folder / "relative.msf", m_folder / "chained.msf");
  fs::create_symlink(m_folder / "data/later.msf", m_folder / "dangling.msf");
  Save(Path("relative.msf"), "through a relative link");
  EXPECT_TRUE(fs::is_symlink(Path("relative.msf")));
  EXPECT_EQ(Contents(strTarget), "through a relative link");
  Save(Path("chained.msf"), "through two links");
  EXPECT_TRUE(fs::is_symlink(Path("chained.msf")));
  EXPECT_EQ(Contents(strTarget), "through two links");
  Save(Path("dangling.msf"), "a new target");
  EXPECT_TRUE(fs::is_symlink(Path("dangling.msf")));
  EXPECT_EQ(Contents(Path("data/later.msf")), "a new target");
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "data"), {}), 2);
}

TEST_F(DiskFileTest, ALinkLoopCannotBeSavedOver) {
  fs::create_symlink("b", m_folder / "a");
  fs::create_symlink("a", m_folder / "b");
  EXPECT_THROW(CDiskFile(Path("a"), CDiskFile::modeWrite), CFileException);
}

TEST_F(DiskFileTest, WithoutCommitTheOldFileStays) {
  const std::string strPath = Path("run.msf");
  Save(strPath, "old");
  {
    CDiskFile file(strPath, CDiskFile::modeWrite);
    file.Write("partial", 7);
  }
  EXPECT_EQ(Contents(strPath), "old");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(DiskFileTest, AnArchiveThatCannotBeStoredWritesNothing) {
  const std::string strPath = Path("run.msf");
  Save(strPath, "old");
  {
    CDiskFile file(strPath, CDiskFile::modeWrite);
    EXPECT_THROW(file.CommitArchive([](CArchive& ar) {
      ar << int32_t{1};
      throw CArchiveException(CArchiveException::genericException, "cannot be archived");
    }),
                 CArchiveException);
  }
  EXPECT_EQ(Contents(strPath), "old");
  EXPECT_EQ(Entries(), 1u);

  CDiskFile file(strPath, CDiskFile::modeWrite);
  file.CommitArchive([](CArchive& ar) { ar << int32_t{0x64636261}; });
  EXPECT_EQ(Contents(strPath), "abcd");
}

TEST_F(DiskFileTest, ReadingNeedsAFile) {
  EXPECT_THROW(CDiskFile(Path("missing"), CDiskFile::modeRead), CFileException);
  EXPECT_THROW(CDiskFile(m_folder.string(), CDiskFile::modeRead), CFileException);
  Save(Path("four"), "four");
  CDiskFile file(Path("four"), CDiskFile::modeRead);
  EXPECT_EQ(file.GetBytesLeft(), 4u);
}

}  // namespace
