// SPDX-License-Identifier: MIT
// What the system counts of this process: how long since it was started, its peak memory, and
// the files it has mapped.
#pragma once

#include <string>
#include <vector>

namespace startupbench {

// Since the system created the process, before the program was even loaded.
double MillisecondsSinceExec();
long PeakMemoryKiB();
// Those of the names that some file the process has mapped has in its path. Where Qt is linked
// statically (Windows) the libraries are in the program, and none is told.
std::vector<std::string> MappedOf(const std::vector<std::string>& names);

} // namespace startupbench
