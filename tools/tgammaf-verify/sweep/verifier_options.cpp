// SPDX-License-Identifier: MIT
// Option parsing and the usage text of tgammaf-verify.
#include "sweep/verifier_options.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <set>
#include <utility>

#include "bounded_quote.h"
#include "command_line_number.h"
#include "exit_status.h"
#include "mpfr_gamma.h"
#include "rigorous/rigorous_gamma.h"
#include "sweep/available_cpus.h"
#include "sweep/same_file.h"
#include "version_text.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::bounded_quote;
using tgammaf_tools::command_line_number;
using tgammaf_tools::number_base;
using tgammaf_tools::parse_command_line_number;
using tgammaf_tools::rounding_direction;

// Nothing here takes part in parsing: the text repeats by hand the names, defaults and limits
// (4096 threads, say) that takes_value() and parse_options() enforce, so a changed option must be
// changed in both places. Only --help prints it, and the caller then flushes the stream and tests
// it for a failed write.
void usage(std::FILE* out) {
  std::fputs(
      "Usage: tgammaf-verify [OPTION]...\n"
      "  or:  tgammaf-verify --compare A B\n"
      "  or:  tgammaf-verify --check-bound N\n"
      "  or:  tgammaf-verify --stand-in [--library FILE]\n"
      "  or:  tgammaf-verify --stand-in --every-argument [--library FILE] [--from BITS] [--to BITS]\n"
      "                      [--stride N] [--threads N]\n"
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
      "Options that take a value take it as the next argument or joined with '='\n"
      "(--from=3f800000), and each is given once. Numbers are digits only: no sign, no\n"
      "spaces. File names may not be empty, and no two files written (nor a file written\n"
      "and the --expected-list file) may be the same file.\n"
      "\n"
      "  --library FILE       check the tgammaf exported by the shared object FILE instead of\n"
      "                       the one this program is linked with; a name without '/' is a\n"
      "                       file of the current directory, never searched for; one that\n"
      "                       never calls tgamma is checked for accuracy only (exit 3); one\n"
      "                       that also defines a name of the math library's (a tgamma of\n"
      "                       its own) is refused (exit 2); the writable data and\n"
      "                       thread-local storage it holds of its own are reported\n"
      "  --directions LIST    comma-separated, each once: nearest,zero,up,down (default: all\n"
      "                       four)\n"
      "  --from BITS          first input bit pattern, hex with or without 0x (default 0)\n"
      "  --to BITS            last input bit pattern, hex (default ffffffff)\n"
      "  --stride N           check every Nth pattern from --from (default 1)\n"
      "  --threads N          worker threads, at most 4096 (default: the CPUs this process\n"
      "                       may run on, from its affinity mask)\n"
      "  --no-accuracy        only the proof\n"
      "  --rigorous           decide Gamma(x) correctly rounded from arb enclosures instead,\n"
      "                       with no assumption about tgamma; cross-check with MPFR every\n"
      "                       input that needed more precision and a fixed sample (any\n"
      "                       disagreement fails the run); bound tgamma's error in each\n"
      "                       direction, which fails the run beyond the fast check's margin\n"
      "  --baseline           also time plain tgamma calls over the same inputs, each block\n"
      "                       just before its check, and report the ratio\n"
      "  --platform           also measure the platform libm's own tgammaf, side by side\n"
      "  --expected-list FILE fail unless the inputs found not correctly rounded are exactly\n"
      "                       those of FILE within the inputs checked\n"
      "  --write-list FILE    write the inputs found not correctly rounded to FILE\n"
      "  --dump FILE          write a header naming the inputs and directions, then every\n"
      "                       result's bits (4 bytes, big-endian, directions side by side),\n"
      "                       for comparing two platforms\n"
      "  --digest FILE        write one line per block of 65536 bit patterns and direction:\n"
      "                       the inputs checked and hashes of their result bits, exact and\n"
      "                       with every NaN taken as one; slices on block boundaries can be\n"
      "                       concatenated\n"
      "  --plot FILE          write binary32 ulp errors for gnuplot over x in (-40, 36),\n"
      "                       sampled on its own: --from, --to and --stride do not apply\n"
      "  --compare A B        compare two dumps or two digest files (pipes too); differences\n"
      "                       in values and in NaN payloads only are counted apart, and\n"
      "                       either fails; dumps must describe the same inputs\n"
      "  --check-bound N      measure tgamma's error against MPFR on N random inputs per\n"
      "                       direction, against the margin the accuracy check assumes\n"
      "  --stand-in           check the conversion alone, whatever tgamma returns: tgammaf\n"
      "                       calls the verifier's own tgamma, which returns binary32 values,\n"
      "                       midpoints and thresholds of every direction, one binary64 ulp\n"
      "                       either side, subnormals, zeros, infinities and NaNs (and, where\n"
      "                       the return register is wider, values binary64 cannot hold),\n"
      "                       raises flags and sets errno; each in every direction under\n"
      "                       every set of flags raised before the call, each value with\n"
      "                       one of 21 fixed arguments; takes no option but --library\n"
      "  --every-argument     with --stand-in: every input of the sweep (--from, --to,\n"
      "                       --stride), in the four directions, meets one stand-in value,\n"
      "                       set of flags and errno, chosen by a fixed mix of x and the\n"
      "                       direction, so that every class of values meets every binade\n"
      "                       of x; on --threads worker threads\n"
      "  -h, --help           this help\n"
      "      --version        the version and the licence\n"
      "\n"
      "Output files are opened before the sweep starts.\n"
      "Exit status: 0 when the proof holds (and the list, with --expected-list), or the\n"
      "compared files agree; 1 on any mismatch or difference; 2 on bad usage, a file that\n"
      "cannot be read, opened or written (standard output included) or is not what it\n"
      "should be, or a floating-point environment at start that is not the default; 3 when\n"
      "nothing failed but the proof could not be run (a --library tgammaf that never calls\n"
      "tgamma).\n",
      out);
}

// Ends the process, so a check that calls it needs no else branch: parse_directions() dereferences
// its result right after one. The message goes in as an argument of the format, never as the
// format itself, since it can hold text the user typed and a percent sign there must stay plain.
[[noreturn]] void bad_usage(const std::string& message) {
  std::fprintf(stderr, "tgammaf-verify: %s; try 'tgammaf-verify --help'\n", message.c_str());
  std::exit(exit_trouble);
}

// The callers' casts to 32 bits and to unsigned rely on max, which keeps the value within the
// narrower type. Zero is let through here, so options that need at least 1 test for it themselves.
std::uint64_t parse_number(const std::string& option, const std::string& text, number_base base, std::uint64_t max) {
  const command_line_number n = parse_command_line_number(text, base, max);
  if (!n.ok()) bad_usage(option + ": " + bounded_quote(text) + " " + number_refusal_reason(n.refusal, base, max));
  return n.value;
}

// Never returns nullopt; the optional type only matches the option fields. That is why --compare
// may dereference the result at once, and why an empty compare_a can later mean that --compare was
// not given.
std::optional<std::string> file_name(const std::string& option, const std::string& text) {
  if (text.empty()) bad_usage(option + ": empty file name");
  return text;
}

// Keeps the order in which the directions were listed and never returns an empty list, because an
// empty text already fails as an empty member. For "zero,up" the first round finds the comma at 4,
// takes "zero" and moves start to 5; the second finds no comma, takes "up" and stops.
std::vector<rounding_direction> parse_directions(const std::string& text) {
  std::vector<rounding_direction> directions;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // After a trailing comma start equals the length of the text, as with "up," where it is 3.
    // substr() allows that position and gives an empty string, so the stray comma is refused by
    // the next check.
    const std::string name = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    if (name.empty()) bad_usage("--directions: empty member in " + bounded_quote(text));
    const auto d = tgammaf_tools::parse_direction(name);
    if (!d) bad_usage("--directions: unknown direction " + bounded_quote(name));
    if (std::find(directions.begin(), directions.end(), *d) != directions.end()) {
      bad_usage("--directions: " + bounded_quote(name) + " is listed twice");
    }
    directions.push_back(*d);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return directions;
}

// The options that take a value (--compare takes two); the others are flags.
bool takes_value(const std::string& name) {
  // This list has to match the branches of parse_options() that call value(). A name left out
  // would have its joined form refused as an unknown option and its repeats go unnoticed; a flag
  // put in by mistake would have a joined value accepted and then ignored.
  static const char* const with_value[] = {"--directions", "--from",          "--to",         "--stride", "--threads",
                                           "--library",    "--expected-list", "--write-list", "--dump",   "--digest",
                                           "--plot",       "--compare",       "--check-bound"};
  return std::find_if(std::begin(with_value), std::end(with_value), [&](const char* o) { return name == o; }) !=
         std::end(with_value);
}

// Each file the run writes must be a file of its own, and none may be the list it reads.
void refuse_shared_files(const options& o) {
  // The table points into o, so an option not given shows up as an empty optional and is skipped
  // below. A new output option needs a row here to be compared with the rest.
  const std::pair<const char*, const std::optional<std::string>*> files[] = {{"--expected-list", &o.expected_list},
                                                                             {"--write-list", &o.write_list},
                                                                             {"--dump", &o.dump},
                                                                             {"--digest", &o.digest},
                                                                             {"--plot", &o.plot}};
  // The first is read, the others written: every pair but (read, read) is refused.
  for (std::size_t i = 0; i < std::size(files); ++i) {
    // Starting at i + 1 meets each pair once and never compares a file with itself: five rows make
    // ten pairs.
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      const auto& a = *files[i].second;
      const auto& b = *files[j].second;
      if (a && b && same_file(*a, *b)) {
        bad_usage(std::string(files[i].first) + " and " + files[j].first + " name the same file " +
                  bounded_quote(*b, 256));
      }
    }
  }
}

}  // namespace

// One pass over the arguments fills o and notes which kinds of option were seen; the combinations
// are judged only after the loop, so the order of options on the command line does not matter for
// them. Errors within a single option, and --help or --version, end the process at the argument
// where they are met.
options parse_options(int argc, char** argv) {
  options o;
  // The struct starts with no directions, so the default of all of them is set here; --directions
  // replaces the whole list rather than adding to it.
  o.directions.assign(tgammaf_tools::all_rounding_directions.begin(), tgammaf_tools::all_rounding_directions.end());
  o.threads = available_cpus();
  bool sweep_option = false;                 // any option of the sweep
  bool sweep_option_but_directions = false;  // --check-bound uses --directions too
  std::set<std::string> given;
  bool stand_in = false;
  std::string beside_stand_in;        // the first option that --stand-in's quick form cannot honour
  std::string beside_every_argument;  // the first that its full form cannot honour
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // GNU long options also take their value joined: --from=3f800000.
    std::optional<std::string> joined;
    // The cut is at the first '=', so --dump=a=b names the file "a=b". With --dump= joined holds
    // an empty string, which differs from nullopt: the option is refused for its empty name
    // instead of taking the next argument. Short options are not split.
    if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
      const std::size_t equals = arg.find('=');
      if (equals != std::string::npos) {
        joined = arg.substr(equals + 1);
        arg.erase(equals);
      }
    }
    // Must come before the chain below, whose flag branches never look at joined: --baseline=no
    // would otherwise switch the baseline on. The names listed inside only choose the message, so
    // a new flag belongs there too, or its joined form is reported as unknown.
    if (joined && !takes_value(arg)) {
      if (arg == "--help" || arg == "--version" || arg == "--no-accuracy" || arg == "--rigorous" ||
          arg == "--baseline" || arg == "--platform" || arg == "--stand-in" || arg == "--every-argument") {
        bad_usage("option " + bounded_quote(arg) + " takes no value");
      }
      bad_usage("unknown option " + bounded_quote(arg));
    }
    // value() returns the joined text on every call, so --compare=A would otherwise compare A with
    // itself.
    if (joined && arg == "--compare") bad_usage("--compare takes two files, as separate arguments: --compare A B");
    if (takes_value(arg) && !given.insert(arg).second) bad_usage(arg + " is given twice");
    // Captures i by reference and moves it past the value taken, so the loop does not read that
    // value as an option. Each call without a joined value consumes one more argument, whatever it
    // looks like: in "--dump --plot" the dump file is named "--plot".
    auto value = [&]() -> std::string {
      if (joined) return *joined;
      if (i + 1 >= argc) bad_usage(arg + " needs a value");
      return argv[++i];
    };
    // A branch that says nothing counts as a sweep option, which --compare and --check-bound then
    // refuse; other options must clear this.
    bool is_sweep_option = true;
    if (arg == "-h" || arg == "--help" || arg == "--version") {
      if (arg == "--version") {
        std::fputs(tgammaf_tools::version_text("tgammaf-verify").c_str(), stdout);
      } else {
        usage(stdout);
      }
      // The text may still sit in the stream's buffer, where a full disk has not shown yet.
      // Flushing first lets ferror() see the failure while the exit status can still report it.
      std::fflush(stdout);
      if (std::ferror(stdout)) {
        std::fprintf(stderr, "tgammaf-verify: cannot write to standard output\n");
        std::exit(exit_trouble);
      }
      std::exit(exit_holds);
    } else if (arg == "--directions") {
      o.directions = parse_directions(value());
    } else if (arg == "--from") {
      o.from = static_cast<std::uint32_t>(parse_number(arg, value(), number_base::hexadecimal, 0xffffffffu));
    } else if (arg == "--to") {
      o.to = static_cast<std::uint32_t>(parse_number(arg, value(), number_base::hexadecimal, 0xffffffffu));
    } else if (arg == "--stride") {
      o.stride = parse_number(arg, value(), number_base::decimal, 0xffffffffu);
      // input_sequence divides by its stride, so zero must not get past this point.
      if (o.stride == 0) bad_usage("--stride must be at least 1");
    } else if (arg == "--threads") {
      o.threads = static_cast<unsigned>(parse_number(arg, value(), number_base::decimal, 4096));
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
      o.library = file_name(arg, value());
    } else if (arg == "--expected-list") {
      o.expected_list = file_name(arg, value());
    } else if (arg == "--write-list") {
      o.write_list = file_name(arg, value());
    } else if (arg == "--dump") {
      o.dump = file_name(arg, value());
    } else if (arg == "--digest") {
      o.digest = file_name(arg, value());
    } else if (arg == "--plot") {
      o.plot = file_name(arg, value());
    } else if (arg == "--compare") {
      // Two statements, so that the first file is taken before the second; each value() call moves
      // on by one argument.
      o.compare_a = *file_name(arg, value());
      o.compare_b = *file_name(arg, value());
      o.what = command::compare;
      is_sweep_option = false;
    } else if (arg == "--stand-in") {
      if (stand_in) bad_usage("--stand-in is given twice");
      // Kept apart from o.what until the checks after the loop, so that a --compare or
      // --check-bound beside it is refused by name instead of one command overwriting the other.
      stand_in = true;
      is_sweep_option = false;
    } else if (arg == "--every-argument") {
      if (o.every_argument) bad_usage("--every-argument is given twice");
      o.every_argument = true;
      is_sweep_option = false;
    } else if (arg == "--check-bound") {
      o.check_bound = parse_number(arg, value(), number_base::decimal, 1u << 30);
      // With zero refused, a nonzero check_bound later serves as the sign that the option was
      // given.
      if (o.check_bound == 0) bad_usage("--check-bound must be at least 1");
      o.what = command::check_bound;
      is_sweep_option = false;
    } else {
      bad_usage("unknown option " + bounded_quote(arg));
    }
    sweep_option = sweep_option || is_sweep_option;
    if (beside_stand_in.empty() && arg != "--stand-in" && arg != "--library" && arg != "--every-argument") {
      beside_stand_in = arg;
    }
    const bool full_form_option = arg == "--from" || arg == "--to" || arg == "--stride" || arg == "--threads";
    if (beside_every_argument.empty() && arg != "--stand-in" && arg != "--library" && arg != "--every-argument" &&
        !full_form_option) {
      beside_every_argument = arg;
    }
    sweep_option_but_directions = sweep_option_but_directions || (is_sweep_option && arg != "--directions");
  }
  // o.what holds only the command given last, so the two are told apart by the values each leaves
  // behind.
  if (!o.compare_a.empty() && o.check_bound != 0) bad_usage("--compare and --check-bound are separate commands");
  if (o.what == command::compare && sweep_option) bad_usage("--compare takes no other option");
  if (o.what == command::check_bound && sweep_option_but_directions) {
    bad_usage("--check-bound takes no sweep option but --directions");
  }
  // Its values, directions and flags are its own, and it checks no accuracy and writes no
  // file; the quick form's arguments are its own too, and it runs on one thread.
  if (o.every_argument && !stand_in) bad_usage("--every-argument goes with --stand-in");
  if (stand_in && o.every_argument && !beside_every_argument.empty()) {
    bad_usage("--stand-in --every-argument takes no option but --library, --from, --to, --stride and --threads, not " +
              beside_every_argument);
  }
  if (stand_in && !o.every_argument && !beside_stand_in.empty()) {
    bad_usage("--stand-in takes no option but --library and --every-argument, not " + beside_stand_in);
  }
  if (stand_in) {
    // This branch returns before the checks below, so it needs its own test of the range. The file
    // checks can be skipped because both forms have already refused every option that names an
    // output or the expected list.
    if (o.from > o.to) bad_usage("--from is above --to");
    o.what = command::stand_in;
    return o;
  }
  // input_sequence subtracts from from to in unsigned 64-bit arithmetic, where 1 - 2 would wrap to
  // 2^64 - 1. Equal bounds are fine and give one input.
  if (o.from > o.to) bad_usage("--from is above --to");
  refuse_shared_files(o);
  if (o.rigorous && !rigorous_gamma_available()) bad_usage("this build has no arb: --rigorous is not available");
  if (o.rigorous && !o.accuracy) bad_usage("--rigorous is an accuracy check: it cannot go with --no-accuracy");
  // Without MPFR, options that cannot do without it are refused, while a plain sweep goes on with
  // the proof alone. As the list options are refused here first, the check after this block meets
  // them only when --no-accuracy was given.
  if (!tgammaf_tools::mpfr_gamma_available()) {
    if (o.what == command::check_bound || o.platform || o.expected_list || o.write_list || o.plot) {
      bad_usage("this build has no MPFR: only the proof (--no-accuracy) is available");
    }
    o.accuracy = false;
  }
  if (!o.accuracy && (o.expected_list || o.write_list)) {
    bad_usage("--expected-list and --write-list need the accuracy check");
  }
  return o;
}

}  // namespace tgammaf_verify
