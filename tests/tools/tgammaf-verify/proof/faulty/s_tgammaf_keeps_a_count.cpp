// SPDX-License-Identifier: MIT
// A right tgammaf that counts its calls, in all and on each thread. Its results never
// depend on the counts, so every sweep holds: only the library's own writable data
// shows the state.
extern "C" double tgamma_public_symbol(double) noexcept __asm__("tgamma");

// Volatile, so that the compiler keeps counts that nothing reads; static at file scope,
// so that the symbol table names them as written.
static volatile unsigned long calls_so_far;
static thread_local volatile unsigned long calls_on_this_thread;
// Read-only, so not reported: only writable memory can keep state. Indexed by a count,
// so that the compiler keeps the table.
static const unsigned long steps[2] = {1, 2};

extern "C" float tgammaf(float x) noexcept {
  calls_so_far = calls_so_far + steps[calls_so_far & 1u];
  calls_on_this_thread = calls_on_this_thread + 1;
  return static_cast<float>(tgamma_public_symbol(static_cast<double>(x)));
}
