#pragma once

#include <optional>
#include <string>
#include <vector>

// One row of a property list: a name, a value that the row's editor changes,
// the kind of editor and, for a choice row, the choices, each followed by "|"
// ("first|second|last|"). Whoever creates an item deletes it.
//
// A choice row also remembers which entry of its drop-down list was chosen,
// so its owner can tell equal or empty choices apart without reading texts.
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
  // The choices one by one, for choices that cannot stand in the options text
  // (one holding "|"); when set, the list offers these instead.
  std::optional<std::vector<std::string>> m_choices;
  // The entry last chosen in the drop-down list: 0 the empty entry, k the
  // k-th choice; -1 while none was chosen there.
  int m_nChoice = -1;
};
