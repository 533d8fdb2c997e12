// PowerPC: FPSCR's control bits are all clear at process start (round to nearest, no
// exception enabled, non-IEEE mode off). Non-IEEE mode has no <fenv.h> name, so the
// register is read directly.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "control_registers.h"

namespace tgammaf_tools {

std::vector<std::string> control_register_departures() {
  double image;
  __asm__ volatile("mffs %0" : "=f"(image));
  std::uint64_t bits;
  std::memcpy(&bits, &image, sizeof bits);
  const auto control = static_cast<std::uint32_t>(bits & 0xffu);  // VE OE UE ZE XE NI RN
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
