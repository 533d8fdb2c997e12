// The default environment on x86-64: MXCSR 0x1f80 apart from the flags (every exception
// masked, round to nearest, no flush-to-zero or denormals-are-zero) and the x87 control
// word 0x037f (masked, round to nearest, 64-bit precision).
#include <cstdint>
#include <cstdio>

#include "default_environment.h"

namespace tgammaf_verify {

std::string departures_from_default_environment() {
  std::uint32_t mxcsr;
  std::uint16_t x87_control;
  __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
  __asm__ volatile("fnstcw %0" : "=m"(x87_control));
  std::string what;
  char text[96];
  if ((mxcsr & 0x6000u) != 0) what += "the rounding direction is not to nearest; ";
  if ((mxcsr & 0x8040u) != 0) what += "flush-to-zero or denormals-are-zero is set; ";
  if ((mxcsr & 0x1f80u) != 0x1f80u) what += "exception traps are enabled; ";
  if ((mxcsr & ~0x3fu) != 0x1f80u) {
    std::snprintf(text, sizeof text, "MXCSR is 0x%04x, not 0x1f80; ", mxcsr);
    what += text;
  }
  if (x87_control != 0x037f) {
    std::snprintf(text, sizeof text, "the x87 control word is 0x%04x, not 0x037f; ", x87_control);
    what += text;
  }
  return what;
}

}  // namespace tgammaf_verify
