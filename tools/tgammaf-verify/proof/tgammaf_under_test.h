// The tgammaf being checked: the one this program is linked with, or the one a shared
// object given with --library exports.
#pragma once

#include <string>

namespace tgammaf_verify {

using binary32_function = float (*)(float);

struct tgammaf_under_test {
  binary32_function function;
  std::string name;    // for the report
  bool calls_tgamma;   // false: it has an algorithm of its own, and only accuracy is checked
};

// The linked tgammaf, or, with a non-empty path, the shared object's; a file that cannot
// be loaded or does not itself export tgammaf is refused with a message (trouble status).
tgammaf_under_test load_tgammaf_under_test(const std::string& library_path);

// The platform libm's own tgammaf, for the side-by-side measure.
binary32_function platform_tgammaf();

}  // namespace tgammaf_verify
