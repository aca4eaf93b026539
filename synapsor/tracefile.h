#pragma once

#include <string>
#include <vector>

namespace synapsor {

// The file that holds the inputs of the network's last classification:
// "temp.txt" in the user's own application data folder; empty when there is
// no such folder.
std::string TraceFilePath();

// Replaces the trace file's contents by one line: every input as "%f"
// followed by ",", then a line end, whatever the user's locale. The file is
// the user's alone (mode 0600), and a symbolic link or anything else that is
// not a plain file in its place is left alone. False when the file cannot be
// written.
bool WriteTrace(const std::vector<double>& inputs);

}  // namespace synapsor
