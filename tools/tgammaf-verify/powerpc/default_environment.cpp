// The default environment on PowerPC: FPSCR's control bits all clear (round to nearest,
// no exception enabled, non-IEEE mode off).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "default_environment.h"

namespace tgammaf_verify {

std::string departures_from_default_environment() {
  double image;
  __asm__ volatile("mffs %0" : "=f"(image));
  std::uint64_t bits;
  std::memcpy(&bits, &image, sizeof bits);
  const auto control = static_cast<std::uint32_t>(bits & 0xffu);  // VE OE UE ZE XE NI RN
  std::string what;
  if ((control & 0x03u) != 0) what += "the rounding direction is not to nearest; ";
  if ((control & 0x04u) != 0) what += "non-IEEE mode is set; ";
  if ((control & 0xf8u) != 0) what += "exception traps are enabled; ";
  if (control != 0) {
    char text[64];
    std::snprintf(text, sizeof text, "FPSCR control bits are 0x%02x, not 0; ", control);
    what += text;
  }
  return what;
}

}  // namespace tgammaf_verify
