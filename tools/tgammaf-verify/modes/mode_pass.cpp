// SPDX-License-Identifier: MIT
#include "modes/mode_pass.h"

#include <cinttypes>
#include <cstring>

#include "binary32_rounding.h"
#include "fp_flags.h"
#include "hexfloat.h"
#include "modes/trap_catch.h"
#include "modes/watched_tgamma.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::rounding_direction;

// The hardware's widening and conversion in the mode in force, through memory so that
// the compiler neither folds nor keeps them in a wider register.
double hardware_widening(std::uint32_t x_bits) {
  float x;
  std::memcpy(&x, &x_bits, sizeof x);
  __asm__ volatile("" : "+m"(x));
  double w = static_cast<double>(x);
  __asm__ volatile("" : "+m"(w));
  return w;
}

std::uint32_t hardware_conversion(std::uint64_t y_bits) {
  double y;
  // The value comes in as bits and is copied, so a signaling NaN is not quieted on its way to the
  // conversion.
  std::memcpy(&y, &y_bits, sizeof y);
  __asm__ volatile("" : "+m"(y));
  float r = static_cast<float>(y);
  __asm__ volatile("" : "+m"(r));
  std::uint32_t bits;
  std::memcpy(&bits, &r, sizeof bits);
  return bits;
}

// The platform's own steps, each at its place, as the call under test must take them.
struct reference_steps {
  std::uint32_t x;
  std::uint64_t widened = 0;
  std::uint64_t tgamma_bits = 0;
  // Stays false when the widening itself trapped; the call under test is then expected not to
  // reach tgamma at all.
  bool widened_done = false;
};

// Each place is set before its step, and pending traps are delivered before the next place is set,
// so a late trap is still charged to the step that caused it. Results are stored only after that
// delivery, so an interrupted step leaves its field at the initial value.
void run_reference(void* context) {
  reference_steps& r = *static_cast<reference_steps*>(context);
  current_call_place = place_before_tgamma;
  double w = hardware_widening(r.x);
  deliver_pending_traps();
  std::memcpy(&r.widened, &w, sizeof w);
  r.widened_done = true;
  current_call_place = place_in_tgamma;
  double y = platform_tgamma(w);
  __asm__ volatile("" : "+m"(y));
  deliver_pending_traps();
  std::memcpy(&r.tgamma_bits, &y, sizeof y);
  current_call_place = place_after_tgamma;
  // The converted value is dropped: this step matters here only for the trap it may raise. The
  // wanted result is computed later, from what the tested call's own tgamma returned.
  hardware_conversion(r.tgamma_bits);
  deliver_pending_traps();
  current_call_place = place_returned;
}

struct call_under_test {
  binary32_function tgammaf;
  std::uint32_t x;
  std::uint32_t got = 0;
};

// Sets only the first and last place, since the steps in between happen inside tgammaf. If a trap
// cuts the call short, got stays 0.
void run_call(void* context) {
  call_under_test& c = *static_cast<call_under_test*>(context);
  current_call_place = place_before_tgamma;
  float r = c.tgammaf(tgammaf_tools::binary32_from_bits(c.x));
  __asm__ volatile("" : "+m"(r));
  deliver_pending_traps();
  current_call_place = place_returned;
  std::memcpy(&c.got, &r, sizeof r);
}

trap_outcome outcome_of(const caught_trap& caught) { return {caught.arrived, caught.si_code, caught.place}; }

// Two runs without a trap match whatever their si_code and place hold; those count only when both
// trapped.
bool same_trap(const trap_outcome& a, const trap_outcome& b) {
  return a.arrived == b.arrived && (!a.arrived || (a.si_code == b.si_code && a.place == b.place));
}

// One input in one mode and direction; false when it broke a guarantee, with `failure` filled.
bool check_in_mode(binary32_function tgammaf, const caller_mode& mode, rounding_direction d, std::uint32_t x,
                   mode_failure& failure) {
  enter_caller_mode(mode, d);
  const control_state caller = read_control();
  reference_steps reference{x};
  const trap_outcome want_trap = outcome_of(run_catching_traps(run_reference, &reference));

  // The mode is entered afresh because the reference run may have raised flags or been cut short
  // by a trap; the tested call must start from the same state.
  enter_caller_mode(mode, d);
  mode_watch watch;
  call_under_test call{tgammaf, x};
  // Set only around the tested call, so the reference run is not recorded. The watch is a local
  // object, so the pointer is cleared again before this function returns.
  active_mode_watch = &watch;
  const trap_outcome got_trap = outcome_of(run_catching_traps(run_call, &call));
  // Flags and control are read right after the call, before the conversion below or another change
  // of mode can alter them.
  const unsigned flags_after = raised_flags_now();
  const control_state control_after = read_control();
  active_mode_watch = nullptr;
  current_call_place = place_returned;

  unsigned broken = 0;
  if (!same_trap(got_trap, want_trap)) broken |= mode_broke_trap;
  // Without a trap in the widening, exactly one call is wanted, even when tgamma itself or the
  // later conversion traps.
  const unsigned want_calls = reference.widened_done ? 1u : 0u;
  if (watch.calls != want_calls) broken |= mode_broke_calls;
  if (watch.calls != 0) {
    // Comparing bits tells -0 from +0 and lets a NaN equal itself, which a comparison of doubles
    // would not.
    if (watch.argument_bits != reference.widened) broken |= mode_broke_argument;
    if (watch.control_at_entry != caller) broken |= mode_broke_entry_control;
  }
  std::uint32_t want = 0;
  unsigned want_flags = 0;
  // Result, flags and control are judged only when both runs finished and tgamma was called once;
  // otherwise want and want_flags stay 0 and none of these three is reported.
  if (!got_trap.arrived && !want_trap.arrived && watch.calls == 1) {
    // The hardware's own conversion of what this call's tgamma returned, in the mode.
    enter_caller_mode(mode, d);
    // Entering the mode cleared the flags, so those raised now are the conversion's alone, and
    // they are joined to the ones seen after tgamma. If tgamma returned 2^200 with no flag,
    // rounding to nearest gives infinity and adds overflow and inexact.
    want = hardware_conversion(watch.result_bits);
    want_flags = watch.flags_after_tgamma | raised_flags_now();
    if (call.got != want) broken |= mode_broke_result;
    if (flags_after != want_flags) broken |= mode_broke_flags;
    if (control_after != caller) broken |= mode_broke_control_after;
  }
  // The default environment is restored on both outcomes, before the failure is filled. The index
  // and the mode number are left to the caller, which knows them.
  leave_caller_modes();
  if (broken == 0) return true;
  failure.x = x;
  failure.direction = d;
  failure.broken = broken;
  failure.got_trap = got_trap;
  failure.want_trap = want_trap;
  failure.calls = watch.calls;
  failure.got_argument = watch.argument_bits;
  failure.want_argument = reference.widened;
  failure.caller_control = caller;
  failure.entry_control = watch.control_at_entry;
  failure.control_after = control_after;
  failure.got = call.got;
  failure.want = want;
  failure.got_flags = flags_after;
  failure.want_flags = want_flags;
  return false;
}

const char* place_name(int place) {
  switch (place) {
    case place_before_tgamma: return "before tgamma (the widening)";
    case place_in_tgamma: return "in tgamma";
    case place_after_tgamma: return "after tgamma (the conversion)";
    default: return "after tgammaf returned";
  }
}

std::string trap_text(const trap_outcome& trap) {
  if (!trap.arrived) return "none";
  return std::string(trap_name(trap.si_code)) + " " + place_name(trap.place);
}

std::string hex32(std::uint32_t bits) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08" PRIx32, bits);
  return text;
}

std::string hex64(std::uint64_t bits) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016" PRIx64, bits);
  return text;
}

}  // namespace

// Keeps the failure with the lowest input index, then the lowest mode number, so the one reported
// does not depend on the order of arrival. With index 10, mode 2 held, index 10, mode 0 replaces
// it and index 11, mode 0 does not.
void mode_findings::add(const mode_failure& failure) {
  ++failing;
  if (!first || failure.index < first->index || (failure.index == first->index && failure.mode < first->mode)) {
    first = failure;
  }
}

void mode_findings::merge_from(const mode_findings& other) {
  calls += other.calls;
  failing += other.failing;
  if (other.first) {
    // add() counts the failure it is given, but the other's total already includes it, so the sum
    // is put back: 3 and 2 give 5, add() makes it 6, and 5 is restored.
    const std::uint64_t failing_before = failing;
    add(*other.first);
    failing = failing_before;
  }
}

mode_findings check_caller_modes(const sweep_driver& driver, const input_sequence& inputs,
                                 const std::vector<rounding_direction>& directions, binary32_function tgammaf,
                                 sweep_time& took) {
  const std::vector<caller_mode>& modes = caller_modes();
  // Each worker writes to its own element, so no lock is needed; the elements are merged after the
  // run.
  std::vector<mode_findings> per_worker(driver.threads());
  // An empty list would make the divisions and remainders below divide by zero. In this case took
  // is left as it was.
  if (modes.empty() || directions.empty()) return {};
  const trap_handler handler;
  took = driver.run("caller modes", [&](unsigned worker, const block_span& span) {
    mode_findings& found = per_worker[worker];
    const std::size_t size = span.size();
    if (size == 0) return;
    // Each mode at its own input of the block where the block has enough, the inputs and
    // the directions turning from block to block.
    const std::size_t step = size / modes.size() == 0 ? 1 : size / modes.size();
    // For a block of 65536 inputs and 6 modes the step is 10922. Block 1 starts at 40503, so modes
    // 0 to 3 take offsets 40503, 51425, 62347 and, wrapped round, 7733. A block with fewer inputs
    // than modes uses step 1 and repeats inputs.
    const std::size_t turn = static_cast<std::size_t>((span.block * 40503u) % size);
    for (std::size_t m = 0; m < modes.size(); ++m) {
      const std::uint64_t index = span.first_index + (turn + m * step) % size;
      // With 4 directions, mode 2 runs in direction 3 for block 1 and in direction 0 for block 2,
      // so a mode meets every direction over 4 consecutive blocks.
      const rounding_direction d = directions[static_cast<std::size_t>((span.block + m) % directions.size())];
      mode_failure failure{};
      ++found.calls;
      if (!check_in_mode(tgammaf, modes[m], d, inputs.input(index), failure)) {
        failure.index = index;
        failure.mode = m;
        found.add(failure);
      }
    }
  });
  mode_findings total;
  for (const mode_findings& f : per_worker) total.merge_from(f);
  return total;
}

std::string mode_failure_text(const mode_failure& f) {
  using tgammaf_tools::flag_names;
  // The mode is stored as a position in caller_modes(), the same list that the check walked, so
  // its order must stay fixed while the program runs.
  std::string text = hex32(f.x) + " (" + tgammaf_tools::hexfloat(f.x) + "), " +
                     tgammaf_tools::direction_name(f.direction) + ", " + caller_modes()[f.mode].name + ": ";
  std::string parts;
  // Puts "; " between parts but not before the first, since one failure can break several
  // guarantees at once.
  const auto part = [&parts](const std::string& what) { parts += parts.empty() ? what : "; " + what; };
  if ((f.broken & mode_broke_trap) != 0) {
    part("the trap (got: " + trap_text(f.got_trap) + "; wanted: " + trap_text(f.want_trap) + ")");
  }
  if ((f.broken & mode_broke_calls) != 0) part("tgamma called " + std::to_string(f.calls) + " times");
  if ((f.broken & mode_broke_argument) != 0) {
    part("tgamma's argument (got " + hex64(f.got_argument) + ", the hardware's widening " + hex64(f.want_argument) +
         ")");
  }
  if ((f.broken & mode_broke_entry_control) != 0) {
    part("tgamma was called under another control (" + control_text(f.entry_control) + "; the caller's " +
         control_text(f.caller_control) + ")");
  }
  if ((f.broken & mode_broke_result) != 0) {
    part("the result (got " + hex32(f.got) + ", the hardware's conversion " + hex32(f.want) + ")");
  }
  if ((f.broken & mode_broke_flags) != 0) {
    part("the flags (got " + flag_names(f.got_flags) + ", wanted " + flag_names(f.want_flags) + ")");
  }
  if ((f.broken & mode_broke_control_after) != 0) {
    part("the control afterwards (got " + control_text(f.control_after) + "; the caller's " +
         control_text(f.caller_control) + ")");
  }
  return text + parts;
}

void print_mode_report(std::FILE* out, const mode_findings& found, const sweep_time& took) {
  const std::vector<caller_mode>& modes = caller_modes();
  if (modes.empty()) {
    std::fprintf(out, "caller modes: none that this processor can enter\n");
    return;
  }
  std::string names;
  for (const caller_mode& mode : modes) names += names.empty() ? mode.name : std::string(", ") + mode.name;
  std::fprintf(out, "caller modes: %zu (%s), every block under each: %" PRIu64 " calls, %" PRIu64 " failing; %.2f s\n",
               modes.size(), names.c_str(), found.calls, found.failing, took.wall_seconds);
  if (found.first) std::fprintf(out, "caller modes: first failing: %s\n", mode_failure_text(*found.first).c_str());
}

}  // namespace tgammaf_verify
