// SPDX-License-Identifier: MIT
// What a tool's --version prints, as GNU tools print it: the program, the project and its
// version on the first line (help2man reads the version there), then the copyright and
// the licence.
#pragma once

#include <string>

namespace tgammaf_tools {

std::string version_text(const char* program);

}  // namespace tgammaf_tools
