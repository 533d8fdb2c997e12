// SPDX-License-Identifier: MIT
// libFuzzer target for the evaluator's argument parser.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "binary32_argument.h"
#include "binary32_rounding.h"
#include "command_line_number.h"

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
  // The options' number reader accepts digits only, and then means what strtoull means.
  for (const auto base : {tgammaf_tools::number_base::decimal, tgammaf_tools::number_base::hexadecimal}) {
    const auto n = tgammaf_tools::parse_command_line_number(text, base, 0xffffffffu);
    if (!n.ok()) continue;
    const int radix = base == tgammaf_tools::number_base::decimal ? 10 : 16;
    if (text.empty() || text[0] == '+' || text[0] == '-' || text[0] == ' ' || text.find('\0') != std::string::npos)
      std::abort();
    char* end = nullptr;
    if (n.value != std::strtoull(text.c_str(), &end, radix) || *end != '\0') std::abort();
  }
  (void)tgammaf_tools::looks_like_number(text);
  return 0;
}
