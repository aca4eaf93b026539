#pragma once

#include <QStringList>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one way to ask the user for a file name.

enum class FileDialogMode { Open, Save };

// What a file dialog was asked for.
struct FileDialogRequest {
  FileDialogMode mode = FileDialogMode::Open;
  std::string strFilter;         // as the program gives it: "Text (*.x)|*.x|All Files (*.*)|*.*||"
  std::string strDefaultExt;     // appended to a typed name without one; empty for none
  std::string strFileName;       // initial name; empty for none
  std::string strTitle;          // empty for the dialog's own title
  std::string strInitialFolder;  // empty for the current folder
};

// Runs a file dialog modally (see modal.h for its owner) and returns the full
// path chosen, or nothing when the user cancels. Opening takes an existing
// file; saving never asks before replacing one.
std::optional<std::string> PromptFileName(FileDialogMode mode, std::string_view filter,
                                          std::string_view defaultExt = {},
                                          std::string_view fileName = {},
                                          std::string_view title = {},
                                          std::string_view initialFolder = {});

// Converts a filter of pairs "description|patterns|...|" (patterns separated
// by ";", the list ending in "||") into Qt name filters: "Text (*.x)" with the
// patterns in the parentheses, "*.*" written "*" (every file), blanks around
// descriptions and patterns dropped.
QStringList ConvertFileFilter(std::string_view filter);

// For tests: answers every file dialog in place of the user; nothing stands
// for Cancel. An empty script restores the user.
using FileDialogScript = std::function<std::optional<std::string>(const FileDialogRequest&)>;
// Returns the script it replaces.
FileDialogScript SetFileDialogScript(FileDialogScript script);
