#pragma once

#include <string>

namespace furrow {

// The content folder when --content is not given: the one installed with the program (found
// from where the program is), or else the source tree's, for a program run from its build.
std::string DefaultContentDir();

}  // namespace furrow
