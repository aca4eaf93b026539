#pragma once

#include <functional>
#include <string>

#include "core/platform/file.h"

class CArchive;

// A file on disk. Opened for writing, it writes a temporary file beside the
// target and Commit renames it into place, so a failed save never destroys
// the file that was there; without Commit the temporary file is removed.
//
// The temporary file has no name while it is written, where the system
// allows it: a program killed in the middle leaves nothing behind. Commit
// gives it a name only to rename it. Elsewhere it is written under a hidden
// name only this class makes, ".<name>.velkor-tmp-" and six letters or
// digits, and a committed save removes those that a killed save of the same
// target left behind, and nothing else.
//
// A new file gets the permissions any file the user creates gets (0666 less
// the umask); a replaced file keeps its own. When the path is a symbolic
// link, the link stays and its target is replaced.
class CDiskFile : public CFile {
 public:
  enum OpenMode { modeRead, modeWrite };

  // Throws CFileException when the file cannot be opened or created.
  CDiskFile(const std::string& strPath, OpenMode mode);
  ~CDiskFile() override;

  size_t Read(void* pBuffer, size_t nCount) override;
  void Write(const void* pBuffer, size_t nCount) override;
  void Flush() override;
  std::optional<uint64_t> GetBytesLeft() const override;

  // Flushes the written bytes to disk and renames them over the target.
  void Commit();
  // Stores an archive into memory and only once that succeeded writes its
  // bytes and commits them, so what cannot be stored leaves no byte behind.
  // Throws what storing throws (CArchiveException) or CFileException.
  void CommitArchive(const std::function<void(CArchive&)>& store);

  // For tests: false writes under a marked name also where the system
  // offers files without one; true restores that.
  static void SetUnnamedTempsForTesting(bool bUnnamed);

 private:
  // Gives the unnamed temporary file its marked name.
  void LinkTemp();

  std::string m_strPath;
  std::string m_strTarget;    // the path with its links followed; empty when reading
  std::string m_strTempPath;  // empty while the temporary file has no name
  int m_fd = -1;
  uint64_t m_nSize = 0;
  uint64_t m_nPosition = 0;
};
