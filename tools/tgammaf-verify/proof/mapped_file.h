// SPDX-License-Identifier: MIT
// Which file the code at an address was loaded from, as the kernel records the mapping:
// the file itself, whatever its name points to now.
#pragma once

#include <sys/stat.h>

#include <optional>

namespace tgammaf_verify {

struct file_identity {
  unsigned long long device_major, device_minor, inode;
  bool operator==(const file_identity& o) const {
    return device_major == o.device_major && device_minor == o.device_minor && inode == o.inode;
  }
};

// From /proc/self/maps; empty when it cannot be read or no file is mapped there.
std::optional<file_identity> mapped_file_at(const void* address);

// The identity of the file that stat() described.
file_identity identity_of(const struct stat& st);

}  // namespace tgammaf_verify
