// SPDX-License-Identifier: MIT
// The version is CMake's project(VERSION), given to this file alone, so that a new version
// recompiles one file.
#include "version_text.h"

namespace tgammaf_tools {

std::string version_text(const char* program) {
  return std::string(program) + " (tgammaf) " TGAMMAF_VERSION
                                "\n"
                                "Copyright (c) 2026 the tgammaf developers\n"
                                "License MIT: <https://opensource.org/licenses/MIT>.\n"
                                "This is free software: you are free to change and redistribute it.\n"
                                "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace tgammaf_tools
