/*
 * Prints a load line on construction and an unload line on destruction, through Trace.
 */
#include "core/platform/librarytrace.h"

#include "core/platform/sinks.h"

CLibraryTrace::CLibraryTrace(const char* pszLibrary) : m_strLibrary(pszLibrary) {
  Trace(m_strLibrary + ".DLL Initializing!\n");
}

CLibraryTrace::~CLibraryTrace() {
  Trace(m_strLibrary + ".DLL Terminating!\n");
}
