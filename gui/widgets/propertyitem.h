#pragma once

#include <string>

// One row of a property list: a name, a value that the row's editor changes,
// the kind of editor and, for a choice row, the choices, each followed by "|"
// ("first|second|last|"). Whoever creates an item deletes it.
class CPropertyItem {
 public:
  // The kinds of editor; any other kind shows the "..." button, which then
  // does nothing.
  enum Kind { Choice = 0, Text = 1, Colour = 2, Font = 3, File = 4 };

  CPropertyItem(const std::string& strName, const std::string& strValue, int nKind,
                const std::string& strOptions)
      : m_strName(strName), m_strValue(strValue), m_nKind(nKind), m_strOptions(strOptions) {}

  std::string m_strName;
  std::string m_strValue;
  int m_nKind;
  std::string m_strOptions;
};
