// The data-file reader on hostile files. The input is a names file, then a
// line "%%", then a data file (empty when the line is missing). Whatever was
// read, in full or in part, must archive and load again, and reading in
// windows of chunks must give what reading case by case gives: the same data
// set, messages and counted errors.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/sinks.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSeparator = "\n%%\n";

fs::path& Folder() {
  static fs::path folder;
  return folder;
}

std::vector<std::string>& Messages() {
  static std::vector<std::string> messages;
  return messages;
}

// What one read gives: the archived data set, then the counted errors and
// the messages.
std::vector<std::string> Read(const CTextReading& settings, size_t nWindowBytes) {
  CTextReading reader = settings;
  reader.m_nWindowBytes = nWindowBytes;
  CTextReading::s_nErrorCount = 0;
  Messages().clear();
  CData data;
  reader.Read(&data);
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(&data);
  ar.Close();
  std::vector<std::string> result = {std::string(file.GetBytes().begin(), file.GetBytes().end()),
                                     std::to_string(CTextReading::s_nErrorCount.load())};
  result.insert(result.end(), Messages().begin(), Messages().end());
  return result;
}

std::string WriteFile(const char* pszName, std::string_view text) {
  const std::string path = (Folder() / pszName).string();
  std::ofstream(path, std::ios::binary)
      .write(text.data(), static_cast<std::streamsize>(text.size()));
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SetMessageBoxSink([](const std::string& text, MessageButtons, MessageIcon) {
    Messages().push_back(text);
    return MessageAnswer::Ok;
  });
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
  const std::vector<std::string> expected = Read(reader, 0);
  if (Read(reader, CTextReading::kWindowBytes) != expected ||
      Read(reader, 1 + nSize % 97) != expected) {
    abort();
  }
  return 0;
}
