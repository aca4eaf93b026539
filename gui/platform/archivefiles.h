#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CArchive;

// Files that hold one archive, named by the user through the file dialog
// (filedialog.h). Failures are reported in message boxes.

// Asks for a file to open with the filter and reads it through an archive
// with read, which loads into objects of its own. A file that cannot be
// opened or read is reported with its error. Returns whether the file was
// read; false also when the user cancels.
bool OpenArchiveFile(std::string_view filter, const std::function<void(CArchive&)>& read);

// Asks for a file to save with the filter and returns the path to write:
// the name chosen, with the extension appended when it occurs nowhere in it.
// When a file of that longer name exists, the user is asked before it is
// replaced, as the file dialog asked only about the name typed; a name
// chosen in full is the user's own choice. Nothing when the user cancels
// either.
std::optional<std::string> PromptSavePath(std::string_view filter, std::string_view extension);

// Asks for a file to save as PromptSavePath does and writes it through an
// archive with write. The bytes go to a file beside the target that is
// renamed into place, so a failed save leaves the previous file whole:
// "Couldn't create the file!" when it cannot be made, the error when
// writing fails. Returns whether the file was written.
bool SaveArchiveFile(std::string_view filter, std::string_view extension,
                     const std::function<void(CArchive&)>& write);
