#pragma once

#include <string>
#include <string_view>

namespace velkor {

// Paths of a data set's files. Both '/' and '\' separate folders, so paths
// written on either kind of system give the same names.

// The title of the data set: the file name of its names file without the
// extension ("C:\data\golf.names" gives "golf"); empty when the file name has
// no extension.
std::string DataSetTitle(std::string_view namesPath);

// The path beside the given one with another extension: the file name's
// extension is replaced, or the extension appended when it has none
// ("/data/golf.names" and ".test" give "/data/golf.test").
std::string SiblingPath(std::string_view path, std::string_view extension);

}  // namespace velkor
