// SPDX-License-Identifier: MIT
// The evaluator's command line, parsed into options and operands, GNU style.
#include "evaluator_options.h"

#include <string_view>

#include "binary32_argument.h"
#include "bounded_quote.h"

namespace tgammaf_tools {
namespace {

// Turns the argument vector into options and a list of operands, or into one error message, in a
// single pass from left to right. Each argument is tried as an operand first, then as an option
// without a value, then against a small table of options that take one. Operands are stored as
// text and not parsed here, so the caller can report a bad number and still evaluate the rest. The
// first bad option ends the pass with ok still false. The usage text is kept by hand beside the
// parser, so a change to the options has to be made in both.
evaluator_command_line refuse(std::string message) {
  evaluator_command_line result;
  result.error = "tgammaf: " + std::move(message) + "; try 'tgammaf --help'";
  return result;
}

// The option an argument names, for the ones that take a value: "-b", "-r" or "".
struct option_with_value {
  char short_name;
  std::string_view long_name;
};
// The parser handles 'b' by name and treats any other entry as the rounding option, so a new entry
// needs a branch of its own there.
constexpr option_with_value options_with_value[] = {{'b', "--bits"}, {'r', "--rounding"}};

}  // namespace

// Help and version requests only set a flag and parsing goes on, so a bad option after --help is
// still refused.
evaluator_command_line parse_evaluator_command_line(int argc, const char* const* argv, bool mpfr_available) {
  evaluator_command_line result;
  evaluator_options& opts = result.options;
  bool options_ended = false;
  bool rounding_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Tested before any option, because "-34.5" and "-inf" also begin with a dash. After "--"
    // everything is an operand, even "--help".
    if (options_ended || looks_like_number(arg)) {
      opts.operands.push_back({std::string(arg), false});
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "-h" || arg == "--help") {
      opts.show_help = true;
      continue;
    }
    if (arg == "--version") {
      opts.show_version = true;
      continue;
    }
    if (arg == "--mpfr") {
      if (!mpfr_available) return refuse("--mpfr: this build has no MPFR");
      opts.show_reference = true;
      continue;
    }
    // An option that takes a value, in any of its four forms.
    char name = 0;
    std::string_view value;
    bool have_value = false;
    for (const option_with_value& o : options_with_value) {
      const std::string_view long_name = o.long_name;
      // The value is a separate argument here, so have_value stays false and the next argument is
      // fetched after the loop.
      if (arg == long_name || (arg.size() == 2 && arg[0] == '-' && arg[1] == o.short_name)) {
        name = o.short_name;
      } else if (arg.size() > long_name.size() && arg.substr(0, long_name.size()) == long_name &&
                 arg[long_name.size()] == '=') {
        name = o.short_name;
        // For "--rounding=zero" the name has 10 characters, the '=' is at index 10 and the value
        // starts at 11. "--bits=" gives an empty value that still counts as given.
        value = arg.substr(long_name.size() + 1);
        have_value = true;
      } else if (arg.size() > 2 && arg[0] == '-' && arg[1] == o.short_name) {
        name = o.short_name;
        // For "-rzero" the value is "zero". An '=' is not skipped in this short form: "-b=3f"
        // gives "=3f".
        value = arg.substr(2);
        have_value = true;
      }
      if (name != 0) break;
    }
    if (name == 0) {
      // Without an '=' the position is npos and substr returns the whole argument. The bare names
      // were handled above, so only forms such as "--help=x" match here.
      const std::size_t equals = arg.find('=');
      if (arg.substr(0, equals) == "--mpfr" || arg.substr(0, equals) == "--help" ||
          arg.substr(0, equals) == "--version") {
        return refuse("option '" + std::string(arg.substr(0, equals)) + "' takes no value");
      }
      return refuse("unknown option " + bounded_quote(arg));
    }
    if (!have_value) {
      if (i + 1 >= argc) return refuse("option " + bounded_quote(arg) + " needs a value");
      // Takes the next argument whatever it looks like, even "--" or another option, and moves i
      // past it so that it is not read twice.
      value = argv[++i];
    }
    if (name == 'b') {
      opts.operands.push_back({std::string(value), true});
      continue;
    }
    // A second direction would silently replace the first; "all" asks for several.
    if (rounding_given) return refuse("option '-r' (--rounding) is given twice: use -r all for every direction");
    rounding_given = true;
    if (value == "all") {
      // Replaces the default of to-nearest alone. Flags are shown whenever a direction is named,
      // even if it is nearest.
      opts.directions.assign(all_rounding_directions.begin(), all_rounding_directions.end());
      opts.show_flags = true;
    } else if (auto d = parse_direction(value)) {
      opts.directions = {*d};
      opts.show_flags = true;
    } else {
      // Built without refuse, as this message ends with the accepted names instead of the pointer
      // to --help. The options read so far are returned too, but ok is false and main stops on
      // that.
      result.error =
          "tgammaf: unknown rounding direction " + bounded_quote(value) + ": use nearest, zero, up, down or all";
      return result;
    }
  }
  result.ok = true;
  return result;
}

std::string evaluator_usage(bool mpfr_available) {
  std::string text =
      "Usage: tgammaf [OPTION]... [--] NUMBER...\n"
      "Evaluates the single-precision Gamma function tgammaf for each argument and prints\n"
      "the result as a hexfloat, a decimal and its binary32 bits.\n"
      "\n"
      "NUMBER is decimal or hexfloat with an optional sign (5, -34.5, 0x1p-149), or inf,\n"
      "infinity or nan. It is rounded to the nearest binary32 value as strtof rounds it:\n"
      "beyond the binary32 range to an infinity, below it to zero or a subnormal, and the\n"
      "line for x then names that overflow or underflow.\n"
      "\n"
      "Options (a value may also be joined: -rzero, --rounding=zero, --bits=0x3f800000):\n"
      "  -b, --bits BITS       also evaluate the binary32 bit pattern BITS, hex digits\n"
      "                        with or without 0x and no sign or spaces (3f800000 is\n"
      "                        1.0); may be given more than once\n"
      "  -r, --rounding DIR    evaluate in direction DIR and print the raised flags:\n"
      "                        nearest, zero, up, down, or all for the four in turn\n"
      "                        (given once)\n";
  // Inserted between the two fixed parts, so that --mpfr is listed only in a build where the
  // parser accepts it.
  if (mpfr_available) {
    text +=
        "      --mpfr            also print Gamma(x) correctly rounded by MPFR and the\n"
        "                        result's error in ulps\n";
  }
  text +=
      "  -h, --help            print this help and exit\n"
      "      --version         print the version and the licence, and exit\n"
      "\n"
      "Arguments are evaluated in the order given. An argument that is not a number is\n"
      "reported on standard error and the others are still evaluated.\n"
      "\n"
      "Exit status: 0 when every argument was evaluated and printed, 1 when standard\n"
      "output could not be written or the floating-point environment at start was not\n"
      "the default one, 2 on a bad option or argument.\n";
  return text;
}

}  // namespace tgammaf_tools
