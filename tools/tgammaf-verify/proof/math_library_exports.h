// SPDX-License-Identifier: MIT
// The names a library defines that programs would otherwise bind from the math library.
#pragma once

#include <link.h>

#include <string>
#include <vector>

namespace tgammaf_verify {

// The names, sorted and each once, that the object `library` defines for others to bind
// (global, weak or unique, in any version) and that the loaded math library `math`
// defines too, tgammaf alone excepted. A program linked with `library` before the math
// library binds each of them there, for every caller, the math library's own callers of
// tgamma included. Empty when `library` is the math library itself.
std::vector<std::string> math_library_names_defined(const link_map* library, const link_map* math);

// The loaded object that defines the tgamma the verifier forwards to; null when none is found.
const link_map* math_library_map();

}  // namespace tgammaf_verify
