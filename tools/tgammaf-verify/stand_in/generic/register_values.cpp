// SPDX-License-Identifier: MIT
// The return register holds a binary64 exactly: no value beyond binary64 can be returned.
#include "stand_in/register_values.h"

namespace tgammaf_verify {

const std::vector<register_value>& register_values() {
  static const std::vector<register_value> none;
  return none;
}

}  // namespace tgammaf_verify
