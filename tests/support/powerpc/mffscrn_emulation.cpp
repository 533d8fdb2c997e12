// Test support for 32-bit PowerPC under qemu-ppc: run the ISA 3.0 forms of mffs
// (mffscrn, mffscrni, and mffsl with its siblings) as the cores that predate them do.
//
// The target's libm executes these instructions on every core (tgamma through mffscrn,
// fegetround through mffsl), relying on older ones to decode them as plain mffs. QEMU's
// 32-bit models raise SIGILL instead, so this handler does what that older hardware does:
// FRT receives the FPSCR image, nothing else changes, and execution goes on with the next
// instruction. Any other SIGILL gets the default action.
#include <signal.h>
#include <ucontext.h>

#include <cstdint>
#include <cstring>

namespace {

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
constexpr int nip_register = 32;

// X-form "mffs FRT" with bits 11-15 choosing the variant; the record form sets CR1 too,
// which older cores would also do, but the library never uses it, so it is not handled.
constexpr bool is_mffscrn_family(std::uint32_t insn) {
  return primary_opcode(insn) == mffs_family_primary && extended_opcode(insn) == mffs_family_extended &&
         is_isa3_variant(mffs_variant(insn)) && (insn & 1u) == 0;
}

static_assert(is_mffscrn_family(0xfc16f48e), "mffscrn f0,f30");
static_assert(is_mffscrn_family(0xfc371c8e), "mffscrni f1,3");
static_assert(is_mffscrn_family(0xfc18048e), "mffsl f0");
static_assert(!is_mffscrn_family(0xfc00048e), "mffs f0");
static_assert(!is_mffscrn_family(0xfc00048f), "mffs. f0");
static_assert(!is_mffscrn_family(0xfc16f58e), "another extended opcode");

void restore_default_and_return() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGILL, &dfl, nullptr);
  // Returning re-executes the instruction, which now ends the process as it would have.
}

void on_sigill(int, siginfo_t*, void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
  mcontext_t* mc = uc->uc_mcontext.uc_regs;
  const auto nip = static_cast<std::uintptr_t>(mc->gregs[nip_register]);
  std::uint32_t insn = 0;
  std::memcpy(&insn, reinterpret_cast<const void*>(nip), sizeof insn);
  if (!is_mffscrn_family(insn)) {
    restore_default_and_return();
    return;
  }
  // The saved FPSCR slot holds the register image as mffs delivers it.
  mc->fpregs.fpregs[target_register(insn)] = mc->fpregs.fpscr;
  mc->gregs[nip_register] = static_cast<unsigned long>(nip + 4);
}

__attribute__((constructor)) void install_mffscrn_emulation() {
  struct sigaction sa {};
  sa.sa_sigaction = on_sigill;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGILL, &sa, nullptr);
}

}  // namespace
