// SPDX-License-Identifier: MIT
// Two command-line file names that reach one file, in a directory of this test's own:
// an existing file by any spelling or link, a file to be made by its path once resolved
// through what exists, and never a character device, which loses nothing written twice.
#include "sweep/same_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tgammaf_tests {
namespace {

namespace fs = std::filesystem;

struct name_pair {
  const char* a;
  const char* b;
  bool same;
};

TEST(SameFile, ComparesWhatTheNamesReach) {
  std::string pattern = testing::TempDir() + "same-file-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << pattern;
  const fs::path dir = pattern;
  fs::create_directory(dir / "real");
  fs::create_directory_symlink("real", dir / "linked");
  std::ofstream(dir / "existing") << "x";
  std::ofstream(dir / "other") << "y";
  fs::create_symlink("existing", dir / "to-existing");

  const name_pair cases[] = {
      {"existing", "existing", true},
      {"existing", "./existing", true},
      {"existing", "real/../existing", true},
      {"existing", "to-existing", true},
      {"existing", "other", false},
      {"existing", "new", false},
      {"new", "new", true},
      {"new", "./new", true},
      {"new", "real/../new", true},
      {"new", "missing/../new", true},
      {"linked/new", "real/new", true},
      {"new", "newer", false},
      {"real/new", "new", false},
  };
  for (const name_pair& c : cases) {
    const std::string a = (dir / c.a).string(), b = (dir / c.b).string();
    EXPECT_EQ(tgammaf_verify::same_file(a, b), c.same) << a << " and " << b;
    EXPECT_EQ(tgammaf_verify::same_file(b, a), c.same) << b << " and " << a;
  }
  // Writing a character device twice loses nothing: never one file, whatever the spelling.
  for (const name_pair& c : {name_pair{"/dev/null", "/dev/null", false}, name_pair{"/dev/null", "/dev/./null", false},
                             name_pair{"/dev/zero", "/dev/null", false}}) {
    EXPECT_EQ(tgammaf_verify::same_file(c.a, c.b), c.same) << c.a << " and " << c.b;
  }
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tgammaf_tests
