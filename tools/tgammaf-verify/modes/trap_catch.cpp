// SPDX-License-Identifier: MIT
// The handler jumps out of the call with siglongjmp. It runs with SIGFPE unblocked
// (SA_NODEFER), so that the jump need not restore the signal mask, which would cost a
// system call per call; a SIGFPE outside run_catching_traps gets the default action.
#include "modes/trap_catch.h"

#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "exit_status.h"
#include "modes/watched_tgamma.h"

namespace tgammaf_verify {
namespace {

struct trap_catch {
  sigjmp_buf jump;
  caught_trap caught;
};

thread_local trap_catch* volatile active_catch = nullptr;

struct sigaction previous_action;

void on_sigfpe(int signal_number, siginfo_t* info, void* /*context*/) {
  trap_catch* const c = active_catch;
  if (c == nullptr) {
    // Not ours: the default action, when the instruction runs again.
    std::signal(signal_number, SIG_DFL);
    return;
  }
  c->caught.arrived = true;
  c->caught.si_code = info->si_code;
  c->caught.place = current_call_place;
  active_catch = nullptr;
  siglongjmp(c->jump, 1);
}

}  // namespace

trap_handler::trap_handler() {
  struct sigaction action {};
  action.sa_sigaction = on_sigfpe;
  action.sa_flags = SA_SIGINFO | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  if (sigaction(SIGFPE, &action, &previous_action) != 0) {
    std::perror("tgammaf-verify: SIGFPE's handler cannot be installed");
    std::exit(exit_trouble);
  }
}

trap_handler::~trap_handler() { sigaction(SIGFPE, &previous_action, nullptr); }

caught_trap run_catching_traps(void (*body)(void*), void* context) {
  trap_catch c;
  if (sigsetjmp(c.jump, 0) == 0) {
    active_catch = &c;
    body(context);
    active_catch = nullptr;
  }
  return c.caught;
}

const char* trap_name(int si_code) {
  switch (si_code) {
    case FPE_FLTINV: return "invalid";
    case FPE_FLTDIV: return "divide-by-zero";
    case FPE_FLTOVF: return "overflow";
    case FPE_FLTUND: return "underflow";
    case FPE_FLTRES: return "inexact";
    default: return "another si_code";
  }
}

}  // namespace tgammaf_verify
