/*
 * Opens and saves files that each hold one archive, with names from the file dialog and failures
 * shown in message boxes. SaveArchiveFile uses PromptSavePath for the name and the overwrite
 * question. It then writes through a buffered archive and commits the disk file only after the
 * archive has been closed.
 */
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
  // The file and the archive are locals of the try block, so both are destroyed before the catch
  // shows the message.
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

std::optional<std::string> PromptSavePath(std::string_view filter, std::string_view extension) {
  std::optional<std::string> path = PromptFileName(FileDialogMode::Save, filter);
  // The extension is searched for anywhere in the name: "a" becomes "a.num", while "a.num.bak"
  // comes back unchanged and no overwrite question is asked.
  if (!path || path->find(extension) != std::string::npos) {
    return path;
  }
  *path += extension;
  std::error_code error;
  // With an error code, a failed existence check counts as no file and does not throw; both No and
  // Cancel abandon the save.
  if (std::filesystem::exists(*path, error) &&
      ShowMessage(*path + " already exists.\nDo you want to replace it?",
                  MessageButtons::YesNoCancel, MessageIcon::Exclamation) != MessageAnswer::Yes) {
    return std::nullopt;
  }
  return path;
}

bool SaveArchiveFile(std::string_view filter, std::string_view extension,
                     const std::function<void(CArchive&)>& write) {
  const std::optional<std::string> path = PromptSavePath(filter, extension);
  if (!path) {
    return false;
  }
  const std::string& strPath = *path;
  std::unique_ptr<CDiskFile> pFile;
  // Creating the file has its own try, so this failure gets a fixed text that differs from the
  // archive's errors.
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
