/*
 * Turns the program's pipe-separated filters into Qt name filters and asks for a file name,
 * through either a modal QFileDialog or a script installed with SetFileDialogScript. The script
 * sits in one function-local static shared by every call, so once installed it answers each
 * prompt, given as a FileDialogRequest, until it is swapped out.
 */
#include "gui/platform/filedialog.h"

#include <QFileDialog>
#include <utility>

#include "gui/platform/modal.h"
#include "gui/platform/qttext.h"

namespace {

FileDialogScript& ScriptSlot() {
  static FileDialogScript script;
  return script;
}

// The description without the pattern list in parentheses at its end.
QString BareDescription(const QString& description) {
  QString bare = description.trimmed();
  // Only a trailing parenthesised part is cut: "Data (*.d) " becomes "Data", while "Data" stays
  // whole.
  if (bare.endsWith(u')')) {
    if (const qsizetype nOpen = bare.lastIndexOf(u'('); nOpen >= 0) {
      bare.truncate(nOpen);
    }
  }
  return bare.trimmed();
}

QString ConvertPatterns(const QString& patterns) {
  QStringList converted;
  // E.g. " *.data; *.*" becomes "*.data *": blanks and empty patterns go, and "*.*" is written "*"
  // so that Qt matches every file.
  for (const QString& pattern : patterns.split(u';', Qt::SkipEmptyParts)) {
    const QString trimmed = pattern.trimmed();
    if (!trimmed.isEmpty()) {
      converted.append(trimmed == QStringLiteral("*.*") ? QStringLiteral("*") : trimmed);
    }
  }
  return converted.join(u' ');
}

}  // namespace

QStringList ConvertFileFilter(std::string_view filter) {
  const QStringList parts = ToQString(filter).split(u'|');
  QStringList filters;
  // Walks description/pattern pairs and ignores an odd last part. The first blank description,
  // such as the one at the closing "||", ends the walk, so every pair after it is dropped.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].trimmed().isEmpty()) {
      break;
    }
    const QString patterns = ConvertPatterns(parts[i + 1]);
    if (!patterns.isEmpty()) {
      filters.append(BareDescription(parts[i]) + QStringLiteral(" (") + patterns + u')');
    }
  }
  return filters;
}

std::optional<std::string> PromptFileName(FileDialogMode mode, std::string_view filter,
                                          std::string_view defaultExt, std::string_view fileName,
                                          std::string_view title, std::string_view initialFolder) {
  const FileDialogRequest request{mode,
                                  std::string(filter),
                                  std::string(defaultExt),
                                  std::string(fileName),
                                  std::string(title),
                                  std::string(initialFolder)};
  // The copy keeps the script alive while it runs, even if it replaces itself; an empty script
  // falls through to the dialog.
  if (const FileDialogScript script = ScriptSlot()) {
    return script(request);
  }
  QFileDialog dialog(nullptr, ToQString(title));
  if (mode == FileDialogMode::Open) {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
  }
  dialog.setNameFilters(ConvertFileFilter(filter));
  dialog.setDefaultSuffix(ToQString(defaultExt));
  if (!initialFolder.empty()) {
    dialog.setDirectory(ToQString(initialFolder));
  }
  if (!fileName.empty()) {
    dialog.selectFile(ToQString(fileName));
  }
  if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return FromQString(dialog.selectedFiles().constFirst());
}

FileDialogScript SetFileDialogScript(FileDialogScript script) {
  // The old script ends up in the parameter and is returned, so a caller can put it back.
  std::swap(ScriptSlot(), script);
  return script;
}
