/*
 * Derives a data set's title and the paths beside its files, treating '/' and '\' alike; both rest
 * on one search for where the file name's extension starts.
 */
#include "client/datasetpaths.h"

namespace velkor {

namespace {

// Where the file name's extension starts, or npos when the file name has none.
size_t ExtensionStart(std::string_view path) {
  const size_t nDot = path.rfind('.');
  const size_t nSeparator = path.find_last_of("/\\");
  // A dot before the last separator belongs to a folder name: "C:\da.ta\golf" has no extension.
  if (nDot == std::string_view::npos ||
      (nSeparator != std::string_view::npos && nDot < nSeparator)) {
    return std::string_view::npos;
  }
  return nDot;
}

}  // namespace

std::string DataSetTitle(std::string_view namesPath) {
  const size_t nDot = ExtensionStart(namesPath);
  if (nDot == std::string_view::npos) {
    return {};
  }
  const size_t nSeparator = namesPath.find_last_of("/\\");
  const size_t nStart = nSeparator == std::string_view::npos ? 0 : nSeparator + 1;
  return std::string(namesPath.substr(nStart, nDot - nStart));
}

std::string SiblingPath(std::string_view path, std::string_view extension) {
  // With no extension, substr(0, npos) keeps the whole path, so the extension is appended instead
  // of replacing one.
  return std::string(path.substr(0, ExtensionStart(path))) + std::string(extension);
}

}  // namespace velkor
