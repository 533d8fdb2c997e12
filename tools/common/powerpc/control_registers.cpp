// SPDX-License-Identifier: MIT
// PowerPC: FPSCR's control bits are all clear at process start (round to nearest, no
// exception enabled, non-IEEE mode off). Non-IEEE mode has no <fenv.h> name, so the
// register is read directly.
#include <cstdint>
#include <cstdio>

#include "control_registers.h"
#include "powerpc/control_register_read.h"

namespace tgammaf_tools {

std::vector<std::string> control_register_departures() {
  const std::uint32_t control = tgammaf_read_fpscr() & 0xffu;  // VE OE UE ZE XE NI RN
  std::vector<std::string> found;
  if ((control & 0x03u) != 0) found.emplace_back("the rounding direction is not to nearest");
  if ((control & 0x04u) != 0) found.emplace_back("non-IEEE mode is set");
  if ((control & 0xf8u) != 0) found.emplace_back("exception traps are enabled");
  if (control != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "FPSCR control bits are 0x%02x, not 0", control);
    found.emplace_back(text);
  }
  return found;
}

}  // namespace tgammaf_tools
