// libFuzzer target for the evaluator's argument parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "binary32_argument.h"
#include "binary32_rounding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto number = tgammaf_tools::parse_binary32_number(text);
  if (number.ok) {
    // Whatever was accepted must come back unchanged through its own hexfloat.
    if (!tgammaf_tools::is_nan_bits(number.bits)) {
      char hex[64];
      std::snprintf(hex, sizeof hex, "%a", static_cast<double>(tgammaf_tools::binary32_from_bits(number.bits)));
      const auto again = tgammaf_tools::parse_binary32_number(hex);
      if (!again.ok || again.bits != number.bits) std::abort();
    }
  } else if (number.error.empty()) {
    std::abort();
  }
  const auto bits = tgammaf_tools::parse_binary32_bits(text);
  if (bits.ok && bits.bits != static_cast<std::uint32_t>(std::strtoul(text.c_str(), nullptr, 16))) std::abort();
  (void)tgammaf_tools::looks_like_number(text);
  return 0;
}
