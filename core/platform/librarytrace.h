#pragma once

#include <string>

// Traces the load and unload of a deliverable library: each library holds one
// static object of this class, made when the library is loaded and destroyed
// when it is unloaded, which prints "<name>.DLL Initializing!\n" and
// "<name>.DLL Terminating!\n" through the trace sink.
class CLibraryTrace {
 public:
  explicit CLibraryTrace(const char* pszLibrary);
  ~CLibraryTrace();
  CLibraryTrace(const CLibraryTrace&) = delete;
  CLibraryTrace& operator=(const CLibraryTrace&) = delete;

 private:
  std::string m_strLibrary;
};
