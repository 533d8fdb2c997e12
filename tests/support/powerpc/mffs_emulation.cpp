// SPDX-License-Identifier: MIT
// Test support for 32-bit PowerPC under qemu-ppc: run the ISA 3.0 forms of mffs
// (mffscrn, mffscrni, and mffsl with its siblings) as the cores that predate them do.
//
// The target's libm executes these instructions on every core (tgamma through mffscrn,
// fegetround through mffsl), relying on older ones to decode them as plain mffs. QEMU's
// 32-bit models raise SIGILL instead, so this handler does what that older hardware does:
// FRT receives the FPSCR image, nothing else changes, and execution goes on with the next
// instruction. Any other SIGILL gets the default action.
//
// A signal costs microseconds under qemu, more than tgamma itself, so the first SIGILL at
// a site also rewrites that word, in this process's memory only, to the plain mffs it was
// just emulated as: later calls run it directly, with the same effect. A thread that
// trapped on the old word while another rewrote it finds the plain mffs there and has it
// emulated too. Where the page cannot be made writable, every call is emulated.
#include <signal.h>
#include <ucontext.h>

#include <cstdint>

#include "code_patch.h"
#include "mffs_forms.h"

namespace tgammaf_powerpc {
namespace {

constexpr int nip_register = 32;

void restore_default_and_return() {
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(SIGILL, &dfl, nullptr);
  // Returning re-executes the instruction, which now ends the process as it would have.
}

// The handler runs with every other signal blocked, so it never interrupts itself; threads
// rewrite one at a time, under code_patch's lock.
void on_sigill(int, siginfo_t*, void* context) {
  auto* uc = static_cast<ucontext_t*>(context);
  mcontext_t* mc = uc->uc_mcontext.uc_regs;
  const auto nip = static_cast<std::uintptr_t>(mc->gregs[nip_register]);
  auto* site = reinterpret_cast<std::uint32_t*>(nip);
  // Acquire: a word rewritten by another thread comes with that thread's list entry.
  const std::uint32_t insn = __atomic_load_n(site, __ATOMIC_ACQUIRE);
  const bool isa3_form = is_mffscrn_family(insn);
  if (!isa3_form && !(is_plain_mffs(insn) && was_patched(site))) {
    restore_default_and_return();
    return;
  }
  // The saved FPSCR slot holds the register image as mffs delivers it.
  mc->fpregs.fpregs[target_register(insn)] = mc->fpregs.fpscr;
  mc->gregs[nip_register] = static_cast<unsigned long>(nip + 4);
  if (isa3_form) patch_instruction(site, equivalent_plain_mffs(insn));
}

__attribute__((constructor)) void install_mffscrn_emulation() {
  struct sigaction sa {};
  sa.sa_sigaction = on_sigill;
  sa.sa_flags = SA_SIGINFO;
  sigfillset(&sa.sa_mask);
  sigaction(SIGILL, &sa, nullptr);
}

}  // namespace
}  // namespace tgammaf_powerpc
