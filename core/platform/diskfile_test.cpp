/*
 * Tests how CDiskFile saves through temporary files: the permissions of new and replaced files,
 * symbolic links, link loops, uncommitted saves, removal of stale temporaries, archives that fail
 * while being stored, and reading. Each test gets a fresh folder named after the process and the
 * test. The fixture restores the umask and the unnamed-temp switch afterwards, so no test leaks
 * either into the next.
 */
#include "core/platform/diskfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>

#include "core/platform/archive.h"
#include "core/platform/archiveexception.h"
#include "core/platform/fileexception.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, and the umask as it was.
class DiskFileTest : public testing::Test {
 protected:
  // Sets the umask to 022 and keeps the old one, so every test starts from a known mask whatever
  // the environment set.
  DiskFileTest()
      : m_folder(fs::temp_directory_path() /
                 ("velkor-diskfile-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name())),
        m_nUmask(::umask(022)) {
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
  }
  ~DiskFileTest() override {
    // This is reset here because a test that turns unnamed temporaries off would otherwise change
    // how later tests write.
    CDiskFile::SetUnnamedTempsForTesting(true);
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
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(m_folder)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  fs::path m_folder;
  mode_t m_nUmask;
};

TEST_F(DiskFileTest, ANewFileTakesTheUsersUmask) {
  // The masks include 0 and 077, so both the widest and the narrowest creation modes are checked;
  // for example, a mask of 027 must give 0640.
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
  // With the umask at 0 a newly created file would get 0666, so a mode of 0600 afterwards shows
  // that the old mode was copied.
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
  // This link points at a file that does not exist yet, so saving through it must create that file
  // rather than replace the link.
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
  // Exactly two entries, run.msf and later.msf, show that no temporary file was left in the
  // target's folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(m_folder / "data"), {}), 2);
}

TEST_F(DiskFileTest, ALinkLoopCannotBeSavedOver) {
  fs::create_symlink("b", m_folder / "a");
  fs::create_symlink("a", m_folder / "b");
  // Following a and b alternates until the link limit is reached, so the constructor throws before
  // creating anything.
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
  // A single entry means the uncommitted temporary was removed when the file object went out of
  // scope.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(DiskFileTest, ASaveRemovesTheTempsThatKilledSavesLeftAndNothingElse) {
  // Each name differs from a stale temporary in one way: a missing hidden prefix, a suffix too
  // short or too long, uppercase letters, extra text, another target, or a leading character.
  // Removal must spare them all.
  const std::set<std::string> kept = {
      "run1.msf.backup",
      "run1.msf.a1b2c3",
      ".run1.msf.velkor-tmp-abcde",
      ".run1.msf.velkor-tmp-abcdefg",
      ".run1.msf.velkor-tmp-ABCDEF",
      ".run1.msf.velkor-tmp-abcdef.old",
      ".run2.msf.velkor-tmp-abcdef",
      "x.run1.msf.velkor-tmp-abcdef",
  };
  const std::regex temp(R"(\.run1\.msf\.velkor-tmp-[0-9a-z]{6})");
  const struct {
    const char* pszCase;
    bool bUnnamed;
  } cases[] = {{"without a name where the system allows", true}, {"named", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    CDiskFile::SetUnnamedTempsForTesting(c.bUnnamed);
    for (const std::string& strName : kept) {
      std::ofstream(Path(strName)) << "someone's";
    }
    // "k1ll3d" is six lowercase letters and digits after run1's prefix, which makes it the only
    // name here that the cleanup may remove.
    std::ofstream(Path(".run1.msf.velkor-tmp-k1ll3d")) << "a killed save's";
    const std::string strTarget = Path("run1.msf");
    Save(strTarget, "old");
    // The first Save already removes the stale temporary, which leaves the kept names plus the
    // target.
    EXPECT_EQ(Names().size(), kept.size() + 1) << "the stale temp is gone";
    {
      CDiskFile file(strTarget, CDiskFile::modeWrite);
      file.Write("new", 3);
      // What a program killed now leaves behind: nothing, or, where the
      // system makes no files without a name, one marked temp.
      std::set<std::string> added = Names();
      for (const std::string& strName : kept) {
        added.erase(strName);
      }
      added.erase("run1.msf");
      // With unnamed temporaries off, the temporary must appear under a marked name. With them on,
      // the count is 0 or 1, depending on whether the system offers files without a name.
      if (!c.bUnnamed) {
        EXPECT_EQ(added.size(), 1u);
      }
      ASSERT_LE(added.size(), 1u);
      for (const std::string& strName : added) {
        EXPECT_TRUE(std::regex_match(strName, temp)) << strName;
      }
      file.Commit();
    }
    std::set<std::string> expected = kept;
    expected.insert("run1.msf");
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(Contents(strTarget), "new");
    EXPECT_EQ(Contents(Path("run1.msf.backup")), "someone's");
  }
}

TEST_F(DiskFileTest, AnArchiveThatCannotBeStoredWritesNothing) {
  const std::string strPath = Path("run.msf");
  Save(strPath, "old");
  {
    CDiskFile file(strPath, CDiskFile::modeWrite);
    // The lambda throws after storing a value, so CommitArchive must pass the exception on before
    // any byte reaches the disk file.
    EXPECT_THROW(file.CommitArchive([](CArchive& ar) {
      ar << int32_t{1};
      throw CArchiveException(CArchiveException::genericException, "cannot be archived");
    }),
                 CArchiveException);
  }
  EXPECT_EQ(Contents(strPath), "old");
  EXPECT_EQ(Entries(), 1u);

  CDiskFile file(strPath, CDiskFile::modeWrite);
  // A second file object then commits a stored archive, and its four bytes become the whole file.
  file.CommitArchive([](CArchive& ar) { ar << int32_t{0x64636261}; });
  EXPECT_EQ(Contents(strPath), "abcd");
}

TEST_F(DiskFileTest, ReadingNeedsAFile) {
  EXPECT_THROW(CDiskFile(Path("missing"), CDiskFile::modeRead), CFileException);
  // A folder can be opened but is not a regular file, so the constructor refuses it as well.
  EXPECT_THROW(CDiskFile(m_folder.string(), CDiskFile::modeRead), CFileException);
  Save(Path("four"), "four");
  CDiskFile file(Path("four"), CDiskFile::modeRead);
  EXPECT_EQ(file.GetBytesLeft(), 4u);
}

}  // namespace
