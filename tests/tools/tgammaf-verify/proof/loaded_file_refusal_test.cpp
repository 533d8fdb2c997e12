// SPDX-License-Identifier: MIT
// --library's tgammaf is checked only where its code lies in the file named: the
// verifier's own copy when that very file was named, never another file in its place.
#include "proof/loaded_file_refusal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tgammaf_tests {
namespace {

using tgammaf_verify::file_identity;
using tgammaf_verify::loaded_file_refusal;

// The decision works on identities alone, so no library is opened: the device and inode numbers
// are invented, and /old/libx.so is text that only the message about another file uses.
TEST(LoadedFileRefusal, TakesTheFileNamedAndRefusesAnyOther) {
  const file_identity named{8, 1, 0x1234};
  const file_identity own{8, 1, 0x5678};
  struct loaded_case {
    const char* what;
    // An empty loaded value stands for code whose file could not be found, and it must be refused.
    // An empty own value must change nothing: the file named is still accepted and another file
    // still refused.
    std::optional<file_identity> loaded, own;
    file_identity named;
    // The exact message, empty when the file is accepted. Where loaded, own and named are all
    // equal it is empty, so a match with the named file outweighs a match with the verifier's own.
    const char* refusal;
  };
  const loaded_case cases[] = {
      {"the file named", named, own, named, ""},
      {"the file named, the verifier's own not known", named, std::nullopt, named, ""},
      {"the verifier's own copy, named", own, own, own, ""},
      {"no file known", std::nullopt, own, named, "cannot tell which file the tgammaf of ./libx.so was loaded from"},
      {"the verifier's own copy in place of the file named", own, own, named,
       "the tgammaf of ./libx.so resolves into the verifier's own copy, not into the file named"},
      {"another file", file_identity{8, 1, 0x9abc}, own, named,
       "the tgammaf loaded for ./libx.so comes from /old/libx.so, another file"},
      {"another file, the verifier's own not known", file_identity{8, 1, 0x9abc}, std::nullopt, named,
       "the tgammaf loaded for ./libx.so comes from /old/libx.so, another file"},
      {"the same inode on another device", file_identity{9, 1, 0x1234}, own, named,
       "the tgammaf loaded for ./libx.so comes from /old/libx.so, another file"},
      {"the same inode on another minor device", file_identity{8, 2, 0x1234}, own, named,
       "the tgammaf loaded for ./libx.so comes from /old/libx.so, another file"},
  };
  for (const loaded_case& c : cases) {
    // The call takes named before own, the reverse of the order in the table's rows.
    EXPECT_EQ(loaded_file_refusal("./libx.so", c.loaded, c.named, c.own, "/old/libx.so"), c.refusal) << c.what;
  }
}

}  // namespace
}  // namespace tgammaf_tests
