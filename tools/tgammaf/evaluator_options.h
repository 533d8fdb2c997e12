// SPDX-License-Identifier: MIT
// The evaluator's command line: options in the GNU forms, numbers and bit patterns.
#pragma once

#include <string>
#include <vector>

#include "rounding_direction.h"

namespace tgammaf_tools {

struct evaluator_operand {
  std::string text;
  bool raw_bits = false;  // given with -b/--bits
};

struct evaluator_options {
  std::vector<rounding_direction> directions{rounding_direction::to_nearest};
  bool show_flags = false;      // a direction was asked for
  bool show_reference = false;  // --mpfr
  bool show_help = false;
  bool show_version = false;
  std::vector<evaluator_operand> operands;
};

struct evaluator_command_line {
  bool ok = false;
  evaluator_options options;
  std::string error;  // the message for standard error, when !ok
};

// Reads argv[1..argc-1]: -b BITS, -bBITS, --bits BITS, --bits=BITS; the same for -r and
// --rounding (once); --mpfr (refused when mpfr_available is false); -h, --help; --version; "--" ends the
// options; an argument that looks like a number ("-34.5", "-inf") is an operand.
evaluator_command_line parse_evaluator_command_line(int argc, const char* const* argv, bool mpfr_available);

// The help text; the --mpfr line only where the build has MPFR.
std::string evaluator_usage(bool mpfr_available);

}  // namespace tgammaf_tools
