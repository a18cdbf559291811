#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace furrow {

// Reads every scene of the build list and every template of a content folder, and lists
// every problem found (not only the first), each naming its file.
std::vector<std::string> CheckContent(const std::string& contentDir);

// `furrow check-content`: prints the problems, or a line saying all is well. Exit code 0 when
// there are none.
int RunContentCheck(const std::string& contentDir, std::ostream& out);

}  // namespace furrow
