// tgammaf: evaluates the library's tgammaf for numbers or bit patterns given on the
// command line, optionally in other rounding directions and beside MPFR's Gamma.
#include <fenv.h>
#include <math.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "binary32_argument.h"
#include "binary32_rounding.h"
#include "fp_flags.h"
#include "mpfr_gamma.h"
#include "rounding_direction.h"

namespace {

using namespace tgammaf_tools;

constexpr int exit_bad_usage = 2;

void print_usage(std::FILE* out) {
  std::fputs(
      "usage: tgammaf [OPTION]... [--] NUMBER...\n"
      "Evaluates the single-precision Gamma function tgammaf for each argument and prints\n"
      "the result as a hexfloat, a decimal and its binary32 bits.\n"
      "\n"
      "NUMBER is decimal or hexfloat with an optional sign (5, -34.5, 0x1p-149), or inf,\n"
      "infinity or nan; a decimal is rounded to the nearest binary32 value.\n"
      "\n"
      "Options:\n"
      "  -b, --bits BITS       also evaluate the binary32 bit pattern BITS (hex, e.g.\n"
      "                        0x3f800000); may be given more than once\n"
      "  -r, --rounding DIR    evaluate in direction DIR and print the raised flags:\n"
      "                        nearest, zero, up, down, or all for the four in turn\n"
      "      --mpfr            also print Gamma(x) correctly rounded by MPFR and the\n"
      "                        result's error in ulps\n"
      "  -h, --help            print this help and exit\n"
      "\n"
      "Arguments are evaluated in the order given. An argument that is not a number is\n"
      "reported on standard error; the others are still evaluated, and the exit status\n"
      "is then 2. Otherwise it is 0.\n",
      out);
}

std::string describe(std::uint32_t bits) {
  char text[96];
  const float value = binary32_from_bits(bits);
  if (is_nan_bits(bits)) {
    std::snprintf(text, sizeof text, "%snan  %snan  0x%08x", (bits >> 31) ? "-" : "", (bits >> 31) ? "-" : "",
                  static_cast<unsigned>(bits));
  } else {
    std::snprintf(text, sizeof text, "%a  %.9g  0x%08x", static_cast<double>(value), static_cast<double>(value),
                  static_cast<unsigned>(bits));
  }
  return text;
}

struct options {
  std::vector<rounding_direction> directions{rounding_direction::to_nearest};
  bool show_flags = false;
  bool show_reference = false;
};

// Volatile so that the call is made in the direction just set, not folded or hoisted.
float (*volatile tgammaf_entry)(float) = tgammaf;

void evaluate(std::uint32_t x_bits, const options& opts) {
  std::printf("x = %s\n", describe(x_bits).c_str());
  for (rounding_direction direction : opts.directions) {
    std::uint32_t result_bits = 0;
    unsigned flags = 0;
    {
      scoped_rounding in(direction);
      feclearexcept(FE_ALL_EXCEPT);
      result_bits = bits_of(tgammaf_entry(binary32_from_bits(x_bits)));
      flags = raised_flags();
    }
    std::printf("tgammaf(x)");
    if (opts.show_flags) std::printf(" %-7s", direction_name(direction));
    std::printf(" = %s", describe(result_bits).c_str());
    if (opts.show_flags) std::printf("  flags: %s", flag_names(flags).c_str());
    std::printf("\n");
    if (opts.show_reference) {
      const std::uint32_t correct = correctly_rounded_gamma_binary32(x_bits, direction);
      std::printf("Gamma(x) correctly rounded = %s  error: %.4g ulp%s\n", describe(correct).c_str(),
                  binary32_ulp_error(x_bits, result_bits),
                  same_binary32(correct, result_bits) ? "" : "  NOT CORRECTLY ROUNDED");
    }
  }
}

struct operand {
  std::string text;
  bool raw_bits;
};

}  // namespace

int main(int argc, char** argv) {
  // A build with -ffast-math starts the program with subnormals flushed to zero; the
  // evaluator shows tgammaf in the IEEE environment.
  fesetenv(FE_DFL_ENV);
  options opts;
  std::vector<operand> operands;
  bool options_ended = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (options_ended || tgammaf_tools::looks_like_number(arg)) {
      operands.push_back({std::string(arg), false});
      continue;
    }
    if (arg == "--") {
      options_ended = true;
    } else if (arg == "-h" || arg == "--help") {
      print_usage(stdout);
      return 0;
    } else if (arg == "--mpfr") {
      if (!mpfr_gamma_available()) {
        std::fprintf(stderr, "tgammaf: --mpfr: this build has no MPFR\n");
        return exit_bad_usage;
      }
      opts.show_reference = true;
    } else if (arg == "-b" || arg == "--bits" || arg == "-r" || arg == "--rounding") {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "tgammaf: %s needs a value; try 'tgammaf --help'\n", argv[i]);
        return exit_bad_usage;
      }
      const std::string_view value = argv[++i];
      if (arg == "-b" || arg == "--bits") {
        operands.push_back({std::string(value), true});
      } else if (value == "all") {
        opts.directions.assign(all_rounding_directions.begin(), all_rounding_directions.end());
        opts.show_flags = true;
      } else if (auto d = parse_direction(value)) {
        opts.directions = {*d};
        opts.show_flags = true;
      } else {
        std::fprintf(stderr, "tgammaf: unknown rounding direction '%s': use nearest, zero, up, down or all\n",
                     argv[i]);
        return exit_bad_usage;
      }
    } else {
      std::fprintf(stderr, "tgammaf: unknown option '%s'; try 'tgammaf --help'\n", argv[i]);
      return exit_bad_usage;
    }
  }
  if (operands.empty()) {
    print_usage(stderr);
    return exit_bad_usage;
  }

  int status = 0;
  for (const operand& op : operands) {
    const parsed_argument parsed = op.raw_bits ? parse_binary32_bits(op.text) : parse_binary32_number(op.text);
    if (!parsed.ok) {
      std::fflush(stdout);
      std::fprintf(stderr, "tgammaf: invalid argument '%s': %s\n", op.text.c_str(), parsed.error.c_str());
      status = exit_bad_usage;
      continue;
    }
    evaluate(parsed.bits, opts);
  }
  return status;
}
