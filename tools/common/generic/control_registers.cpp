// SPDX-License-Identifier: MIT
// A processor whose control register is not read directly: what <fenv.h> and the
// arithmetic show is the whole check.
#include "control_registers.h"

namespace tgammaf_tools {

std::vector<std::string> control_register_departures() { return {}; }

}  // namespace tgammaf_tools
