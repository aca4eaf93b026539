#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/propertyitem.h"

class CInstance;

// The row of a property list in which the user types one attribute's value
// of a case to classify: a free text for a number, otherwise a choice of the
// attribute's values in their order. The values are offered one by one, so
// that a value holding "|" stays one choice.
std::unique_ptr<CPropertyItem> MakeCaseItem(const std::string& strName, bool bNumber,
                                            std::vector<std::string> values);

// Sets cell nCell of the case from a row that MakeCaseItem made. An empty
// text leaves the cell unknown, any other gives the number the text starts
// with (0 when none). A choice gives the value chosen, by its place in the
// list: equal or empty names cannot be told apart by their text. The empty
// entry, or none chosen, leaves the cell unknown.
void ReadCaseItem(const CPropertyItem& item, CInstance& inst, int nCell);
