// SPDX-License-Identifier: MIT
// The file behind --library's tgammaf, held against the file named.
#include "proof/loaded_file_refusal.h"

namespace tgammaf_verify {

// Compares device and inode, never path strings; path and loaded_name only fill in the messages.
std::string loaded_file_refusal(const std::string& path, const std::optional<file_identity>& loaded,
                                const file_identity& named, const std::optional<file_identity>& own,
                                const std::string& loaded_name) {
  if (!loaded) return "cannot tell which file the tgammaf of " + path + " was loaded from";
  // Must come before the own-copy test, which would otherwise refuse a user who named that very
  // file.
  if (*loaded == named) return "";
  // With own empty, the mismatch is still refused below, in more general words.
  if (own && *loaded == *own) {
    return "the tgammaf of " + path + " resolves into the verifier's own copy, not into the file named";
  }
  return "the tgammaf loaded for " + path + " comes from " + loaded_name + ", another file";
}

}  // namespace tgammaf_verify
