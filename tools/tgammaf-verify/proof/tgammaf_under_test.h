// SPDX-License-Identifier: MIT
// The tgammaf being checked: the one this program is linked with, or the one a shared
// object given with --library exports.
#pragma once

#include <string>

namespace tgammaf_verify {

using binary32_function = float (*)(float);

struct tgammaf_under_test {
  binary32_function function;
  std::string name;         // for the report: "tgammaf of ./libx.so"
  std::string loaded_from;  // the object's real path, from the loader's own record
  std::string label;        // for its rows: "ours", or the library's file name
  bool calls_tgamma;        // false: it has an algorithm of its own, and only accuracy is checked
  // The symbol's version, the default one that programs bind; "" when unversioned.
  std::string version{};
  // For a --library: its writable data and thread-local storage of its own, two lines.
  std::string own_data_report{};
};

// The file --library opens: a name without '/' is taken in the current directory, as
// any other file name would be, and never searched for on the loader's path.
std::string library_file(const std::string& library_argument);

// The linked tgammaf, or, with a non-empty argument, the tgammaf of the shared object it
// names (library_file). Refused with a message (trouble status): a file that is not a
// regular one, cannot be loaded or does not itself export tgammaf, one whose tgammaf
// resolves into the verifier's own copy although it is another file, one whose loading
// or symbol lookup (where an IFUNC resolver runs) changes the environment, one that
// defines a name of the math library's other than tgammaf, and one whose sections
// cannot be read.
tgammaf_under_test load_tgammaf_under_test(const std::string& library_argument);

// The platform libm's own tgammaf, for the side-by-side measure.
binary32_function platform_tgammaf();

}  // namespace tgammaf_verify
