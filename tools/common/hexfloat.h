// SPDX-License-Identifier: MIT
// A binary32 bit pattern as a hexfloat, the form every report of the tools prints beside
// the bits.
#pragma once

#include <cstdint>
#include <string>

namespace tgammaf_tools {

// "0x1.8p+4", "0x1p-149", "-0x0p+0"; "nan" or "-nan" for any NaN, whose payload the bits
// beside it already show.
std::string hexfloat(std::uint32_t bits);

}  // namespace tgammaf_tools
