// SPDX-License-Identifier: MIT
// x86-64: MXCSR is 0x1f80 at process start apart from the flags (every exception masked,
// round to nearest, no flush-to-zero or denormals-are-zero) and the x87 control word
// 0x037f (masked, round to nearest, 64-bit precision). They are read directly because
// <fenv.h>'s fegetround and fegetexcept read the x87 control word alone, and SSE does the
// binary32 and binary64 arithmetic.
#include <cstdint>
#include <cstdio>

#include "control_registers.h"
#include "x86_64/control_register_read.h"

namespace tgammaf_tools {

std::vector<std::string> control_register_departures() {
  const tgammaf_x86_control_registers now = tgammaf_read_x86_control_registers();
  const std::uint32_t mxcsr = now.mxcsr;
  const std::uint16_t x87_control = now.x87_control;
  std::vector<std::string> found;
  char text[96];
  if ((mxcsr & 0x6000u) != 0) found.emplace_back("the rounding direction is not to nearest");
  if ((mxcsr & 0x8000u) != 0) found.emplace_back("subnormal results are flushed to zero");
  if ((mxcsr & 0x0040u) != 0) found.emplace_back("subnormal operands are read as zero");
  if ((mxcsr & 0x1f80u) != 0x1f80u) found.emplace_back("exception traps are enabled");
  if ((mxcsr & ~0x3fu) != 0x1f80u) {
    std::snprintf(text, sizeof text, "MXCSR is 0x%04x, not 0x1f80", mxcsr);
    found.emplace_back(text);
  }
  if (x87_control != 0x037f) {
    std::snprintf(text, sizeof text, "the x87 control word is 0x%04x, not 0x037f", x87_control);
    found.emplace_back(text);
  }
  return found;
}

}  // namespace tgammaf_tools
