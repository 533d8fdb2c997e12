// SPDX-License-Identifier: MIT
// Whether two file names given on the command line would reach one file.
#pragma once

#include <string>

namespace tgammaf_verify {

// Two names of one existing file (a link, a "./" or a ".." spelling: the same device and
// inode), or, where either does not exist yet, the same path once made absolute and
// normal. Character devices are never the same file: writing /dev/null twice loses
// nothing.
bool same_file(const std::string& a, const std::string& b);

}  // namespace tgammaf_verify
