#pragma once

#include <string>

#include "core/platform/exception.h"

// Thrown when a file cannot be opened, written, flushed or renamed.
class CFileException : public CException {
 public:
  CFileException(const std::string& strPath, const std::string& strWhat, int nErrno);

  std::string m_strFileName;
  int m_nErrno;
};
