#include "gui/platform/archivefiles.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "core/platform/archive.h"
#include "core/platform/diskfile.h"
#include "core/platform/fileexception.h"
#include "core/platform/sinks.h"
#include "gui/platform/filedialog.h"

namespace {

constexpr size_t kBufferSize = 4096;

}  // namespace

bool OpenArchiveFile(std::string_view filter, const std::function<void(CArchive&)>& read) {
  const std::optional<std::string> chosen = PromptFileName(FileDialogMode::Open, filter);
  if (!chosen) {
    return false;
  }
  try {
    CDiskFile file(*chosen, CDiskFile::modeRead);
    CArchive ar(&file, CArchive::load, kBufferSize);
    read(ar);
  } catch (const CException& e) {
    ShowMessage(e.GetErrorMessage());
    return false;
  }
  return true;
}

bool SaveArchiveFile(std::string_view filter, std::string_view extension,
                     const std::function<void(CArchive&)>& write) {
  const std::optional<std::string> chosen = PromptFileName(FileDialogMode::Save, filter);
  if (!chosen) {
    return false;
  }
  std::string strPath = *chosen;
  if (strPath.find(extension) == std::string::npos) {
    strPath += extension;
    std::error_code error;
    if (std::filesystem::exists(strPath, error) &&
        ShowMessage(strPath + " already exists.\nDo you want to replace it?",
                    MessageButtons::YesNoCancel, MessageIcon::Exclamation) != MessageAnswer::Yes) {
      return false;
    }
  }
  std::unique_ptr<CDiskFile> pFile;
  try {
    pFile = std::make_unique<CDiskFile>(strPath, CDiskFile::modeWrite);
  } catch (const CFileException&) {
    ShowMessage("Couldn't create the file!");
    return false;
  }
  try {
    CArchive ar(pFile.get(), CArchive::store, kBufferSize);
    write(ar);
    ar.Close();
    pFile->Commit();
  } catch (const CException& e) {
    ShowMessage(e.GetErrorMessage());
    return false;
  }
  return true;
}
