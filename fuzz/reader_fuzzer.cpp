// The data-file reader on hostile files. The input is a names file, then a
// line "%%", then a data file (empty when the line is missing). Whatever was
// read, in full or in part, must archive and load again.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/platform/archive.h"
#include "core/platform/sinks.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = "\n%%\n";

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

std::string WriteFile(const char* pszName, std::string_view text) {
  const std::string path = (Folder() / pszName).string();
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMessageBoxSink(
      [](const std::string&, MessageButtons, MessageIcon) { return MessageAnswer::Ok; });
  std::string pattern = (fs::temp_directory_path() / "velkor-fuzz-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    abort();
  }
  Folder() = pattern;
  atexit([] { fs::remove_all(Folder()); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  const std::string_view input(reinterpret_cast<const char*>(pData), nSize);
  const size_t nSplit = input.find(kSeparator);
  CTextReading reader;
  reader.m_strNamesPath = WriteFile("set.names", input.substr(0, nSplit));
  reader.m_strDataPath = WriteFile(
      "set.data", nSplit == std::string_view::npos ? "" : input.substr(nSplit + kSeparator.size()));
  CTextReading::s_nErrorCount = 0;
  CData data;
  reader.Read(&data);
  reader.ComputeMaxValues();
  reader.ComputeMinValues();
  CopyObject(data);
  return 0;
}
