// SPDX-License-Identifier: MIT
// Reading this process's mappings to find the file behind an address.
#include "proof/mapped_file.h"

#include <sys/sysmacros.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace tgammaf_verify {

std::optional<file_identity> mapped_file_at(const void* address) {
  std::FILE* maps = std::fopen("/proc/self/maps", "re");
  if (maps == nullptr) return std::nullopt;
  const auto at = reinterpret_cast<std::uintptr_t>(address);
  std::optional<file_identity> found;
  char line[4096];
  while (!found && std::fgets(line, sizeof line, maps) != nullptr) {
    unsigned long long start = 0, end = 0, offset = 0, inode = 0;
    unsigned major_number = 0, minor_number = 0;
    char permissions[5] = {};
    // The kernel writes these fields, each within its type; a line that does not match is skipped.
    if (std::sscanf(line, "%llx-%llx %4s %llx %x:%x %llu", &start, &end, permissions, &offset,  // NOLINT(cert-err34-c)
                    &major_number, &minor_number, &inode) != 7) {
      continue;
    }
    if (at >= start && at < end && inode != 0) found = file_identity{major_number, minor_number, inode};
  }
  std::fclose(maps);
  return found;
}

file_identity identity_of(const struct stat& st) {
  return {major(st.st_dev), minor(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
}

}  // namespace tgammaf_verify
