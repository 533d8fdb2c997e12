// SPDX-License-Identifier: MIT
// tgammaf: evaluates the library's tgammaf for numbers or bit patterns given on the
// command line, optionally in other rounding directions and beside MPFR's Gamma.
#include <fenv.h>
#include <math.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "binary32_argument.h"
#include "binary32_rounding.h"
#include "bounded_quote.h"
#include "evaluator_options.h"
#include "evaluator_report.h"
#include "fp_flags.h"
#include "mpfr_gamma.h"
#include "rounding_direction.h"
#include "startup_environment.h"
#include "version_text.h"

namespace {

using namespace tgammaf_tools;

constexpr int exit_failure = 1;
constexpr int exit_bad_usage = 2;

// Volatile so that the call is made in the direction just set, not folded or hoisted.
float (*volatile tgammaf_entry)(float) = tgammaf;

void evaluate(const parsed_argument& x, const evaluator_options& opts) {
  std::printf("x = %s%s\n", describe_binary32(x.bits).c_str(), range_note(x).c_str());
  for (rounding_direction direction : opts.directions) {
    std::uint32_t result_bits = 0;
    unsigned flags = 0;
    {
      scoped_rounding in(direction);
      feclearexcept(FE_ALL_EXCEPT);
      result_bits = bits_of(tgammaf_entry(binary32_from_bits(x.bits)));
      flags = raised_flags();
    }
    std::printf("tgammaf(x)");
    if (opts.show_flags) std::printf(" %-7s", direction_name(direction));
    std::printf(" = %s", describe_binary32(result_bits).c_str());
    if (opts.show_flags) std::printf("  flags: %s", flag_names(flags).c_str());
    std::printf("\n");
    if (opts.show_reference) {
      const std::uint32_t correct = correctly_rounded_gamma_binary32(x.bits, direction);
      std::printf("%s\n", reference_line(correct, result_bits, binary32_ulp_error(x.bits, result_bits)).c_str());
    }
  }
}

// Everything printed must have reached standard output; a full disk is a failure.
int finish_output(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "tgammaf: cannot write to standard output: %s\n", std::strerror(errno));
    return exit_failure;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // The environment is checked, never reset: a program linked with -ffast-math starts
  // with subnormals flushed, and the results would not be the IEEE ones.
  const std::string departure = departure_from_default_environment();
  if (!departure.empty()) {
    std::fprintf(stderr, "tgammaf: the floating-point environment at start is not the default one: %s\n",
                 departure.c_str());
    return exit_failure;
  }
  const bool mpfr_available = mpfr_gamma_available();
  const evaluator_command_line command = parse_evaluator_command_line(argc, argv, mpfr_available);
  if (!command.ok) {
    std::fprintf(stderr, "%s\n", command.error.c_str());
    return exit_bad_usage;
  }
  const evaluator_options& opts = command.options;
  if (opts.show_help) {
    std::fputs(evaluator_usage(mpfr_available).c_str(), stdout);
    return finish_output(0);
  }
  if (opts.show_version) {
    std::fputs(version_text("tgammaf").c_str(), stdout);
    return finish_output(0);
  }
  if (opts.operands.empty()) {
    std::fputs(evaluator_usage(mpfr_available).c_str(), stderr);
    return exit_bad_usage;
  }

  int status = 0;
  for (const evaluator_operand& op : opts.operands) {
    const parsed_argument parsed = op.raw_bits ? parse_binary32_bits(op.text) : parse_binary32_number(op.text);
    if (!parsed.ok) {
      std::fflush(stdout);
      std::fprintf(stderr, "tgammaf: invalid argument %s: %s\n", bounded_quote(op.text).c_str(), parsed.error.c_str());
      status = exit_bad_usage;
      continue;
    }
    evaluate(parsed, opts);
  }
  return finish_output(status);
}
