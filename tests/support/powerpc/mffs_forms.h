// SPDX-License-Identifier: MIT
// The mffs family of 32-bit PowerPC: the ISA 3.0 forms (mffscrn, mffscrni, mffsl and
// their siblings) and the plain mffs that the cores before ISA 3.0 execute them as.
#pragma once

#include <cstdint>

namespace tgammaf_powerpc {

constexpr unsigned primary_opcode(std::uint32_t insn) { return insn >> 26; }
constexpr unsigned extended_opcode(std::uint32_t insn) { return (insn >> 1) & 0x3ffu; }
constexpr unsigned mffs_variant(std::uint32_t insn) { return (insn >> 16) & 0x1fu; }
constexpr unsigned target_register(std::uint32_t insn) { return (insn >> 21) & 0x1fu; }

constexpr unsigned mffs_family_primary = 63;
constexpr unsigned mffs_family_extended = 583;
// Bits 11-15 of the ISA 3.0 forms; plain mffs has 0 there.
constexpr unsigned variant_mffsce = 1;
constexpr unsigned variant_mffscdrn = 20;
constexpr unsigned variant_mffscdrni = 21;
constexpr unsigned variant_mffscrn = 22;
constexpr unsigned variant_mffscrni = 23;
constexpr unsigned variant_mffsl = 24;

constexpr bool is_isa3_variant(unsigned v) {
  return v == variant_mffsce || v == variant_mffscdrn || v == variant_mffscdrni || v == variant_mffscrn ||
         v == variant_mffscrni || v == variant_mffsl;
}

constexpr bool is_mffs_family(std::uint32_t insn) {
  return primary_opcode(insn) == mffs_family_primary && extended_opcode(insn) == mffs_family_extended;
}

// X-form "mffs FRT" with bits 11-15 choosing the variant; the record form sets CR1 too,
// which older cores would also do, but the library never uses it, so it is not handled.
constexpr bool is_mffscrn_family(std::uint32_t insn) {
  return is_mffs_family(insn) && is_isa3_variant(mffs_variant(insn)) && (insn & 1u) == 0;
}

// "mffs FRT": what a core before ISA 3.0 executes any of the forms above as.
constexpr std::uint32_t plain_mffs(unsigned frt) { return 0xfc00048eu | (frt << 21); }

constexpr bool is_plain_mffs(std::uint32_t insn) { return insn == plain_mffs(target_register(insn)); }

// The plain mffs that replaces an ISA 3.0 form: same target register, bits 11-20 clear.
constexpr std::uint32_t equivalent_plain_mffs(std::uint32_t insn) { return plain_mffs(target_register(insn)); }

static_assert(is_mffscrn_family(0xfc16f48e), "mffscrn f0,f30");
static_assert(is_mffscrn_family(0xfc371c8e), "mffscrni f1,3");
static_assert(is_mffscrn_family(0xfc18048e), "mffsl f0");
static_assert(!is_mffscrn_family(0xfc00048e), "mffs f0");
static_assert(!is_mffscrn_family(0xfc00048f), "mffs. f0");
static_assert(!is_mffscrn_family(0xfc16f58e), "another extended opcode");
static_assert(equivalent_plain_mffs(0xfc16f48e) == 0xfc00048e, "mffscrn f0,f30 -> mffs f0");
static_assert(equivalent_plain_mffs(0xffb8048e) == 0xffa0048e, "mffsl f29 -> mffs f29");
static_assert(is_plain_mffs(0xffa0048e) && !is_plain_mffs(0xffb8048e), "plain or not");

}  // namespace tgammaf_powerpc
