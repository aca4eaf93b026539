/*
 * Builds a file error's message from the action and the path, then the system's text when errno is
 * nonzero.
 */
#include "core/platform/fileexception.h"

#include <cstring>

CFileException::CFileException(const std::string& strPath, const std::string& strWhat, int nErrno)
    : CException(strWhat + " " + strPath +
                 (nErrno != 0 ? ": " + std::string(std::strerror(nErrno)) : "")),
      m_strFileName(strPath),
      m_nErrno(nErrno) {}
