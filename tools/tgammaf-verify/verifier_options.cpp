// Option parsing and the usage text of tgammaf-verify.
#include "verifier_options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "exit_status.h"
#include "mpfr_gamma.h"
#include "rigorous_gamma.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::rounding_direction;

// Turns the command line into an options value in one left-to-right pass, then judges the
// combination once the whole line has been read, so options may come in any order. A refused
// command line ends in bad_usage, which exits the process, so parse_options returns only what
// passed its checks and its caller gets no error to test. Numbers go through parse_unsigned with a
// base and an upper limit. Which libraries the build has is asked last, and without MPFR the
// accuracy check is either switched off or the run refused.
void usage(std::FILE* out) {
  std::fputs(
      "Usage: tgammaf-verify [OPTION]...\n"
      "  or:  tgammaf-verify --compare A B\n"
      "  or:  tgammaf-verify --check-bound N\n"
      "\n"
      "Checks tgammaf for binary32 inputs in each rounding direction.\n"
      "The proof: the result bits, NaN payloads included, and all five flags must be those\n"
      "of one binary64 -> binary32 conversion of what tgamma returned (computed here in\n"
      "integer arithmetic, under this processor's tininess and NaN rules), and tgammaf must\n"
      "call tgamma exactly once per input. Any difference fails the run.\n"
      "The accuracy check: the result is compared with Gamma(x) correctly rounded (MPFR where\n"
      "tgamma's value is near a rounding boundary). Inputs found not correctly rounded are\n"
      "counted and listed; they fail the run only with --expected-list, when they are not\n"
      "exactly the inputs of that list.\n"
      "\n"
      "  --library PATH       check the tgammaf exported by the shared object PATH instead of\n"
      "                       the one this program is linked with; one that never calls\n"
      "                       tgamma is checked for accuracy only\n"
      "  --directions LIST    comma-separated: nearest,zero,up,down (default: all four)\n"
      "  --from BITS          first input bit pattern, hex (default 0)\n"
      "  --to BITS            last input bit pattern, hex (default ffffffff)\n"
      "  --stride N           check every Nth pattern from --from (default 1)\n"
      "  --threads N          worker threads (default: all cores)\n"
      "  --no-accuracy        only the proof\n"
      "  --rigorous           decide Gamma(x) correctly rounded from arb enclosures instead,\n"
      "                       with no assumption about tgamma; cross-check with MPFR every\n"
      "                       input that needed more precision and a fixed sample (any\n"
      "                       disagreement fails the run); bound tgamma's error in each\n"
      "                       direction, which fails the run beyond the fast check's margin\n"
      "  --baseline           also time plain tgamma calls over the same inputs and report\n"
      "                       the ratio\n"
      "  --platform           also measure the platform libm's own tgammaf, side by side\n"
      "  --expected-list FILE fail unless the inputs found not correctly rounded are exactly\n"
      "                       those of FILE within the inputs checked\n"
      "  --write-list FILE    write the inputs found not correctly rounded to FILE\n"
      "  --dump FILE          write every result's bits (4 bytes, big-endian, directions side\n"
      "                       by side), for comparing two platforms\n"
      "  --digest FILE        write one line per block of 65536 bit patterns and direction:\n"
      "                       the inputs checked and hashes of their result bits, exact and\n"
      "                       with every NaN taken as one; slices on block boundaries can be\n"
      "                       concatenated\n"
      "  --plot FILE          write binary32 ulp errors over x (sampled) for gnuplot\n"
      "  --compare A B        compare two dumps or two digest files; differences in values\n"
      "                       and in NaN payloads only are counted apart, and either fails\n"
      "  --check-bound N      measure tgamma's error against MPFR on N random inputs per\n"
      "                       direction, against the margin the accuracy check assumes\n"
      "  -h, --help           this help\n"
      "\n"
      "Output files are opened before the sweep starts.\n"
      "Exit status: 0 when the proof holds (and the list, with --expected-list), or the\n"
      "compared files agree; 1 on any mismatch or difference; 2 on bad usage, a file that\n"
      "cannot be read, opened or written (standard output included), or a floating-point\n"
      "environment at start that is not the default.\n",
      out);
}

// Must not return: code after a call relies on that, for example by dereferencing the parsed
// direction right after the test that refuses an unknown one.
[[noreturn]] void bad_usage(const std::string& message) {
  std::fprintf(stderr, "tgammaf-verify: %s; try 'tgammaf-verify --help'\n", message.c_str());
  std::exit(exit_trouble);
}

// Reads the text as one number in the given base, no larger than max. strtoull accepts a leading
// minus and wraps the value, so a text starting with one is refused before the call; with base 16
// a leading 0x is accepted.
std::uint64_t parse_unsigned(const char* option, const char* text, int base, std::uint64_t max) {
  char* end = nullptr;
  // strtoull sets errno on overflow but never clears it, so an old value would look like a
  // failure.
  errno = 0;
  if (*text == '\0' || *text == '-') bad_usage(std::string(option) + ": '" + text + "' is not a number");
  const unsigned long long v = std::strtoull(text, &end, base);
  // A character left at end, as in 12x, is refused here together with overflow and values above
  // max.
  if (errno != 0 || *end != '\0' || v > max) bad_usage(std::string(option) + ": '" + text + "' is out of range");
  return v;
}

}  // namespace

options parse_options(int argc, char** argv) {
  options o;
  o.directions.assign(tgammaf_tools::all_rounding_directions.begin(), tgammaf_tools::all_rounding_directions.end());
  // hardware_concurrency may return 0 when the count is unknown; the default is then one thread.
  o.threads = std::max(1u, std::thread::hardware_concurrency());
  bool sweep_option = false;              // any option of the sweep
  bool sweep_option_but_directions = false;  // --check-bound uses --directions too
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and advances i past it, so the loop does not read it as an option.
    // It is taken whatever it looks like: --dump --plot names a file called --plot.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) bad_usage(arg + " needs a value");
      return argv[++i];
    };
    // Starts true, so a new option counts as one of the sweep unless its branch clears this.
    bool is_sweep_option = true;
    if (arg == "-h" || arg == "--help") {
      usage(stdout);
      // Without the flush the text could still sit in the buffer, and ferror would miss a write
      // that fails later.
      std::fflush(stdout);
      if (std::ferror(stdout)) {
        std::fprintf(stderr, "tgammaf-verify: cannot write to standard output\n");
        std::exit(exit_trouble);
      }
      std::exit(exit_holds);
    } else if (arg == "--directions") {
      // Drops the four defaults, or the list of an earlier --directions: the last one given wins.
      o.directions.clear();
      std::stringstream list(value());
      std::string name;
      // up,down gives two entries in that order, and a repeated name is kept twice. An empty value
      // yields no name at all, which the check after the loop catches.
      while (std::getline(list, name, ',')) {
        const auto d = tgammaf_tools::parse_direction(name);
        if (!d) bad_usage("unknown direction '" + name + "'");
        o.directions.push_back(*d);
      }
      if (o.directions.empty()) bad_usage("--directions: no direction given");
    } else if (arg == "--from") {
      // The limit passed to parse_unsigned makes the narrowing cast lossless.
      o.from = static_cast<std::uint32_t>(parse_unsigned("--from", value(), 16, 0xffffffffu));
    } else if (arg == "--to") {
      o.to = static_cast<std::uint32_t>(parse_unsigned("--to", value(), 16, 0xffffffffu));
    } else if (arg == "--stride") {
      o.stride = parse_unsigned("--stride", value(), 10, 0xffffffffu);
      if (o.stride == 0) bad_usage("--stride must be at least 1");
    } else if (arg == "--threads") {
      o.threads = static_cast<unsigned>(parse_unsigned("--threads", value(), 10, 4096));
      if (o.threads == 0) bad_usage("--threads must be at least 1");
      is_sweep_option = false;  // --check-bound runs on one thread; harmless there
    } else if (arg == "--no-accuracy") {
      o.accuracy = false;
    } else if (arg == "--rigorous") {
      o.rigorous = true;
    } else if (arg == "--baseline") {
      o.baseline = true;
    } else if (arg == "--platform") {
      o.platform = true;
    } else if (arg == "--library") {
      o.library = value();
    } else if (arg == "--expected-list") {
      o.expected_list = value();
    } else if (arg == "--write-list") {
      o.write_list = value();
    } else if (arg == "--dump") {
      o.dump = value();
    } else if (arg == "--digest") {
      o.digest = value();
    } else if (arg == "--plot") {
      o.plot = value();
    } else if (arg == "--compare") {
      // Separate statements, so that A is taken before B.
      o.compare_a = value();
      o.compare_b = value();
      o.what = command::compare;
      is_sweep_option = false;
    } else if (arg == "--check-bound") {
      o.check_bound = parse_unsigned("--check-bound", value(), 10, 1u << 30);
      // Zero has to stay refused: after the loop a nonzero check_bound is the sign that the option
      // was given.
      if (o.check_bound == 0) bad_usage("--check-bound must be at least 1");
      o.what = command::check_bound;
      is_sweep_option = false;
    } else {
      bad_usage("unknown option '" + arg + "'");
    }
    sweep_option = sweep_option || is_sweep_option;
    sweep_option_but_directions = sweep_option_but_directions || (is_sweep_option && arg != "--directions");
  }
  // The field what holds only the last command on the line, so a clash is detected from the fields
  // the two commands fill.
  if (!o.compare_a.empty() && o.check_bound != 0) bad_usage("--compare and --check-bound are separate commands");
  if (o.what == command::compare && sweep_option) bad_usage("--compare takes no other option");
  if (o.what == command::check_bound && sweep_option_but_directions) {
    bad_usage("--check-bound takes no sweep option but --directions");
  }
  // Tested after the loop because --to may come before --from or be absent. Equal ends are
  // accepted and select a single pattern.
  if (o.from > o.to) bad_usage("--from is above --to");
  if (o.rigorous && !rigorous_gamma_available()) bad_usage("this build has no arb: --rigorous is not available");
  if (o.rigorous && !o.accuracy) bad_usage("--rigorous is an accuracy check: it cannot go with --no-accuracy");
  if (!tgammaf_tools::mpfr_gamma_available()) {
    // These requests are refused outright rather than ignored. When none of them was made, the run
    // goes on with the accuracy check switched off.
    if (o.what == command::check_bound || o.platform || !o.expected_list.empty() || !o.write_list.empty() ||
        !o.plot.empty()) {
      bad_usage("this build has no MPFR: only the proof (--no-accuracy) is available");
    }
    o.accuracy = false;
  }
  // Reached with a list option only after an explicit --no-accuracy, since a build without MPFR
  // has already refused both above.
  if (!o.accuracy && (!o.expected_list.empty() || !o.write_list.empty())) {
    bad_usage("--expected-list and --write-list need the accuracy check");
  }
  return o;
}

}  // namespace tgammaf_verify
