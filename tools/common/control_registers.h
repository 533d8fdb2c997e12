// SPDX-License-Identifier: MIT
// The processor's own floating-point control registers against their state at process
// start, for the start-up environment check. Each processor with such registers has its
// file in tools/common/<arch>/control_registers.cpp; tools/common/generic/ serves the rest.
#pragma once

#include <string>
#include <vector>

namespace tgammaf_tools {

// What the registers show that differs from a process's start: in the words the portable
// check uses where the meaning is the same ("the rounding direction is not to nearest"),
// then the register's value itself. Empty when they hold their start-up values.
std::vector<std::string> control_register_departures();

}  // namespace tgammaf_tools
