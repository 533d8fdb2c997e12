// SPDX-License-Identifier: MIT
// Two command-line file names, compared by what they reach rather than by how they read.
#include "sweep/same_file.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tgammaf_verify {

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  const bool a_exists = ::stat(a.c_str(), &sa) == 0;
  const bool b_exists = ::stat(b.c_str(), &sb) == 0;
  if (a_exists && b_exists) {
    if (S_ISCHR(sa.st_mode)) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  if (a_exists != b_exists) return false;
  // Neither exists yet: the names decide, with the existing part of each path resolved
  // (so that "out/../d" and "d" are one file to be).
  std::error_code ea, eb;
  const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
  const auto pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
  if (ea || eb) return a == b;
  return pa == pb;
}

}  // namespace tgammaf_verify
