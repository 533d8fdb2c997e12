// tgammaf-verify: checks tgammaf for every binary32 input (or a range or stride of them)
// in each rounding direction: the result and all five flags against an integer-arithmetic
// rounding of what tgamma returned, and the result against Gamma correctly rounded.
#include <dlfcn.h>
#include <fenv.h>
#include <math.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "binary32_rounding.h"
#include "fast_flags.h"
#include "fp_flags.h"
#include "gamma_oracle.h"
#include "mpfr_gamma.h"
#include "recording_tgamma.h"
#include "rigorous_check.h"
#include "rigorous_gamma.h"
#include "rigorous_report.h"
#include "rounding_direction.h"

namespace {

using namespace tgammaf_tools;
using tgammaf_verify::fast_flags;

constexpr int exit_ok = 0;
constexpr int exit_mismatch = 1;
constexpr int exit_usage = 2;
constexpr std::uint64_t chunk_size = 1u << 14;

using clock_type = std::chrono::steady_clock;

void usage(std::FILE* out) {
  std::fputs(
      "usage: tgammaf-verify [OPTION]...\n"
      "Checks tgammaf for binary32 inputs in each rounding direction: the result bits and\n"
      "all five flags must be those of one IEEE rounding of what tgamma returned, computed\n"
      "here in integer arithmetic, and the result is compared with Gamma(x) correctly\n"
      "rounded (MPFR where tgamma's value is near a rounding boundary).\n"
      "\n"
      "  --directions LIST    comma-separated: nearest,zero,up,down (default: all four)\n"
      "  --from BITS          first input bit pattern, hex (default 0)\n"
      "  --to BITS            last input bit pattern, hex (default ffffffff)\n"
      "  --stride N           check every Nth pattern from --from (default 1)\n"
      "  --threads N          worker threads (default: all cores)\n"
      "  --no-accuracy        only the conversion proof\n"
      "  --rigorous           decide Gamma(x) correctly rounded from arb enclosures, with no\n"
      "                       assumption about tgamma; cross-check with MPFR every input that\n"
      "                       needed more precision and a fixed sample; bound tgamma's error\n"
      "  --baseline           also time plain tgamma calls over the same inputs and report\n"
      "                       the ratio\n"
      "  --platform           also measure the platform libm's own tgammaf, side by side\n"
      "  --expected-list FILE fail unless the inputs found not correctly rounded are exactly\n"
      "                       those of FILE within the inputs checked\n"
      "  --write-list FILE    write the inputs found not correctly rounded to FILE\n"
      "  --dump FILE          write every result's bits, for comparing two platforms\n"
      "  --compare A B        count the inputs whose results differ between two dumps\n"
      "  --check-bound N      measure tgamma's error against MPFR on N random inputs per\n"
      "                       direction, against the margin the accuracy check assumes\n"
      "  --plot FILE          write binary32 ulp errors over x (sampled) for gnuplot\n"
      "  -h, --help           this help\n"
      "\n"
      "Exit status: 0 when everything holds, 1 on any mismatch, 2 on bad usage.\n",
      out);
}

struct options {
  std::vector<rounding_direction> directions{all_rounding_directions.begin(), all_rounding_directions.end()};
  std::uint32_t from = 0;
  std::uint32_t to = 0xffffffffu;
  std::uint64_t stride = 1;
  unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  bool accuracy = true;
  bool rigorous = false;
  bool baseline = false;
  bool platform = false;
  std::string expected_list, write_list, dump, compare_a, compare_b, plot;
  std::uint64_t check_bound = 0;
};

[[noreturn]] void bad_usage(const std::string& message) {
  std::fprintf(stderr, "tgammaf-verify: %s; try 'tgammaf-verify --help'\n", message.c_str());
  std::exit(exit_usage);
}

std::uint64_t parse_unsigned(const char* option, const char* text, int base, std::uint64_t max) {
  char* end = nullptr;
  errno = 0;
  if (*text == '\0' || *text == '-') bad_usage(std::string(option) + ": '" + text + "' is not a number");
  const unsigned long long v = std::strtoull(text, &end, base);
  if (errno != 0 || *end != '\0' || v > max) bad_usage(std::string(option) + ": '" + text + "' is out of range");
  return v;
}

options parse_options(int argc, char** argv) {
  options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) bad_usage(arg + " needs a value");
      return argv[++i];
    };
    if (arg == "-h" || arg == "--help") {
      usage(stdout);
      std::exit(exit_ok);
    } else if (arg == "--directions") {
      o.directions.clear();
      std::stringstream list(value());
      std::string name;
      while (std::getline(list, name, ',')) {
        const auto d = parse_direction(name);
        if (!d) bad_usage("unknown direction '" + name + "'");
        o.directions.push_back(*d);
      }
      if (o.directions.empty()) bad_usage("--directions: no direction given");
    } else if (arg == "--from") {
      o.from = static_cast<std::uint32_t>(parse_unsigned("--from", value(), 16, 0xffffffffu));
    } else if (arg == "--to") {
      o.to = static_cast<std::uint32_t>(parse_unsigned("--to", value(), 16, 0xffffffffu));
    } else if (arg == "--stride") {
      o.stride = parse_unsigned("--stride", value(), 10, 0xffffffffu);
      if (o.stride == 0) bad_usage("--stride must be at least 1");
    } else if (arg == "--threads") {
      o.threads = static_cast<unsigned>(parse_unsigned("--threads", value(), 10, 4096));
      if (o.threads == 0) bad_usage("--threads must be at least 1");
    } else if (arg == "--no-accuracy") {
      o.accuracy = false;
    } else if (arg == "--rigorous") {
      o.rigorous = true;
    } else if (arg == "--baseline") {
      o.baseline = true;
    } else if (arg == "--platform") {
      o.platform = true;
    } else if (arg == "--expected-list") {
      o.expected_list = value();
    } else if (arg == "--write-list") {
      o.write_list = value();
    } else if (arg == "--dump") {
      o.dump = value();
    } else if (arg == "--plot") {
      o.plot = value();
    } else if (arg == "--compare") {
      o.compare_a = value();
      o.compare_b = value();
    } else if (arg == "--check-bound") {
      o.check_bound = parse_unsigned("--check-bound", value(), 10, 1u << 30);
    } else {
      bad_usage("unknown option '" + arg + "'");
    }
  }
  if (o.from > o.to) bad_usage("--from is above --to");
  if (o.rigorous && !o.accuracy) bad_usage("--rigorous is an accuracy check: it cannot go with --no-accuracy");
  if (o.rigorous && !tgammaf_verify::rigorous_gamma_available()) bad_usage("this build has no arb: --rigorous is not available");
  if (!mpfr_gamma_available()) {
    if (o.check_bound != 0 || o.platform || !o.expected_list.empty() || !o.write_list.empty() || !o.plot.empty()) {
      bad_usage("this build has no MPFR: only the conversion proof (--no-accuracy) is available");
    }
    o.accuracy = false;
  }
  return o;
}

std::string hexfloat(std::uint32_t bits) {
  char text[48];
  if (is_nan_bits(bits)) return (bits >> 31) ? "-nan" : "nan";
  std::snprintf(text, sizeof text, "%a", static_cast<double>(binary32_from_bits(bits)));
  return text;
}

// ---------------------------------------------------------------------------
// Runs of failing inputs, in terms of their index in the checked sequence.

struct failure_run {
  rounding_direction direction;
  std::uint64_t first_index, last_index;
  std::uint32_t got, want;  // of the first input of the run
  unsigned got_flags, want_flags;
};

class run_collector {
 public:
  // Past this many runs only the count grows: the platform's tgammaf misses billions.
  static constexpr std::size_t max_runs = 1u << 20;
  void add(rounding_direction d, std::uint64_t index, std::uint32_t got, std::uint32_t want, unsigned got_flags = 0,
           unsigned want_flags = 0) {
    ++count;
    if (!runs.empty() && runs.back().direction == d && runs.back().last_index + 1 == index) {
      runs.back().last_index = index;
      return;
    }
    if (runs.size() >= max_runs) {
      truncated = true;
      return;
    }
    runs.push_back({d, index, index, got, want, got_flags, want_flags});
  }
  void merge_from(run_collector& other) {
    count += other.count;
    truncated = truncated || other.truncated;
    runs.insert(runs.end(), other.runs.begin(), other.runs.end());
    other.runs.clear();
  }
  // Sorts by direction and input, joining runs that continue one another.
  void normalize() {
    std::sort(runs.begin(), runs.end(), [](const failure_run& a, const failure_run& b) {
      return a.direction != b.direction ? a.direction < b.direction : a.first_index < b.first_index;
    });
    std::vector<failure_run> joined;
    for (const failure_run& r : runs) {
      if (!joined.empty() && joined.back().direction == r.direction && joined.back().last_index + 1 == r.first_index) {
        joined.back().last_index = r.last_index;
      } else {
        joined.push_back(r);
      }
    }
    runs = std::move(joined);
  }
  std::uint64_t count = 0;
  bool truncated = false;
  std::vector<failure_run> runs;
};

// ---------------------------------------------------------------------------

struct direction_stats {
  std::uint64_t checked = 0;
  std::uint64_t correctly_rounded = 0;
  std::uint64_t mpfr_calls = 0;
  double max_error = 0.0;
  std::uint32_t max_error_input = 0;
  void merge(const direction_stats& o) {
    checked += o.checked;
    correctly_rounded += o.correctly_rounded;
    mpfr_calls += o.mpfr_calls;
    note_error(o.max_error, o.max_error_input);
  }
  void note_error(double e, std::uint32_t x) {
    if (e > max_error || (e == max_error && x < max_error_input)) {
      max_error = e;
      max_error_input = x;
    }
  }
};

struct thread_results {
  run_collector mismatches;
  run_collector not_correctly_rounded;
  direction_stats stats[4];
  tgammaf_verify::rigorous_stats rigorous;
  std::uint64_t checksum = 0;
  void merge_from(thread_results& other) {
    rigorous.merge(other.rigorous);
    mismatches.merge_from(other.mismatches);
    not_correctly_rounded.merge_from(other.not_correctly_rounded);
    for (int d = 0; d < 4; ++d) stats[d].merge(other.stats[d]);
    checksum += other.checksum;
  }
};

class sweep {
 public:
  sweep(const options& o) : opts_(o), total_((std::uint64_t{o.to} - o.from) / o.stride + 1) {}

  std::uint64_t total() const { return total_; }
  std::uint32_t input(std::uint64_t index) const { return static_cast<std::uint32_t>(opts_.from + index * opts_.stride); }

  // Runs body(results, first_index, end_index) over chunks on all threads, with progress.
  template <class Body>
  double run(const char* what, std::vector<thread_results>& results, Body body) {
    results.assign(opts_.threads, thread_results{});
    std::atomic<std::uint64_t> next{0};
    std::atomic<std::uint64_t> done{0};
    const auto start = clock_type::now();
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < opts_.threads; ++t) {
      workers.emplace_back([&, t] {
        fesetenv(FE_DFL_ENV);
        for (;;) {
          const std::uint64_t first = next.fetch_add(chunk_size);
          if (first >= total_) break;
          const std::uint64_t end = std::min(total_, first + chunk_size);
          body(results[t], first, end);
          done.fetch_add(end - first);
        }
      });
    }
    report_progress(what, done, start);
    for (std::thread& w : workers) w.join();
    const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
    if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\r\033[K");
    return seconds;
  }

 private:
  void report_progress(const char* what, std::atomic<std::uint64_t>& done, clock_type::time_point start) const {
    const bool terminal = isatty(STDERR_FILENO) != 0;
    const auto interval = terminal ? std::chrono::milliseconds(500) : std::chrono::milliseconds(10000);
    auto last_report = clock_type::now();
    while (done.load() < total_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      const auto now = clock_type::now();
      if (now - last_report < interval && done.load() < total_) continue;
      last_report = now;
      const double elapsed = std::chrono::duration<double>(now - start).count();
      const double fraction = static_cast<double>(done.load()) / static_cast<double>(total_);
      const double rate = static_cast<double>(done.load()) * static_cast<double>(opts_.directions.size()) / elapsed;
      const double left = fraction > 0 ? elapsed * (1 - fraction) / fraction : 0;
      if (terminal) {
        std::fprintf(stderr, "\r\033[K%s: %5.1f%%  %.3g calls/s  %.0f s left", what, 100 * fraction, rate, left);
      } else {
        std::fprintf(stderr, "%s: %.1f%% done, %.3g calls/s, %.0f s left\n", what, 100 * fraction, rate, left);
      }
      std::fflush(stderr);
    }
  }

  const options& opts_;
  std::uint64_t total_;
};

float (*volatile library_tgammaf)(float) = tgammaf;

// What tgammaf and tgamma returned over one chunk, input by input, the directions side by
// side, for the rigorous check that follows the directions' loops.
struct chunk_record {
  std::vector<std::uint32_t> result_bits;
  std::vector<std::uint64_t> tgamma_bits;
};

// The directions over one chunk: the conversion proof and the accuracy check. dump, when
// not null, receives the chunk's results, input by input, the directions side by side;
// record, when not null, the results and tgamma's values, and the accuracy check is left
// to the rigorous check.
void check_chunk_with(bool precise, const options& o, const sweep& s, thread_results& out, std::uint64_t first,
                      std::uint64_t end, std::uint32_t* dump, chunk_record* record) {
  const tininess rule = platform_tininess();
  tgammaf_verify::precise_flags = precise;
  for (std::size_t di = 0; di < o.directions.size(); ++di) {
    const rounding_direction d = o.directions[di];
    fesetround(fenv_rounding_mode(d));
    const fast_flags flags(precise);
    direction_stats& stats = out.stats[static_cast<int>(d)];
    for (std::uint64_t i = first; i < end; ++i) {
      const std::uint32_t x = s.input(i);
      flags.clear();
      const float r = library_tgammaf(binary32_from_bits(x));
      const unsigned raised = fast_flags::to_flags(flags.raw());
      const std::uint32_t r_bits = bits_of(r);
      const tgammaf_verify::tgamma_record call = tgammaf_verify::last_tgamma;
      const binary32_result want = round_binary64_to_binary32(call.result_bits, d, rule);
      const unsigned want_flags = want.flags | fast_flags::to_flags(call.raw_flags);
      if (!same_binary32(r_bits, want.bits) || raised != want_flags) {
        out.mismatches.add(d, i, r_bits, want.bits, raised, want_flags);
      }
      if (dump != nullptr) dump[(i - first) * o.directions.size() + di] = r_bits;
      if (record != nullptr) {
        record->result_bits[(i - first) * o.directions.size() + di] = r_bits;
        record->tgamma_bits[(i - first) * o.directions.size() + di] = call.result_bits;
        continue;
      }
      if (!o.accuracy) continue;
      const auto correct = tgammaf_verify::correctly_rounded_gamma(x, call.result_bits, d);
      stats.mpfr_calls += correct.asked_mpfr ? 1 : 0;
      ++stats.checked;
      if (same_binary32(r_bits, correct.bits)) {
        ++stats.correctly_rounded;
        stats.note_error(tgammaf_verify::estimated_ulp_error(x, call.result_bits, r_bits), x);
      } else {
        out.not_correctly_rounded.add(d, i, r_bits, correct.bits);
        stats.note_error(binary32_ulp_error(x, r_bits), x);
      }
    }
  }
  fesetround(FE_TONEAREST);
}

// The rigorous accuracy check of a chunk: one decision per input serves every direction.
void rigorous_chunk(const options& o, const sweep& s, thread_results& out, std::uint64_t first, std::uint64_t end,
                    const chunk_record& record) {
  static thread_local tgammaf_verify::rigorous_gamma oracle;
  const std::size_t n = o.directions.size();
  for (std::uint64_t i = first; i < end; ++i) {
    const std::uint32_t x = s.input(i);
    const std::uint64_t* y_bits = &record.tgamma_bits[(i - first) * n];
    const tgammaf_verify::rigorous_answer answer =
        tgammaf_verify::check_input_rigorously(oracle, out.rigorous, x, o.directions, y_bits);
    for (std::size_t di = 0; di < n; ++di) {
      const rounding_direction d = o.directions[di];
      const std::uint32_t r_bits = record.result_bits[(i - first) * n + di];
      const std::uint32_t correct = answer.bits[static_cast<int>(d)];
      direction_stats& stats = out.stats[static_cast<int>(d)];
      ++stats.checked;
      if (same_binary32(r_bits, correct)) {
        ++stats.correctly_rounded;
        stats.note_error(tgammaf_verify::estimated_ulp_error(x, y_bits[di], r_bits), x);
      } else {
        out.not_correctly_rounded.add(d, i, r_bits, correct);
        ++stats.mpfr_calls;
        stats.note_error(binary32_ulp_error(x, r_bits), x);
      }
    }
  }
}

void check_chunk(const options& o, const sweep& s, thread_results& out, std::uint64_t first, std::uint64_t end,
                 std::uint32_t* dump) {
  static thread_local chunk_record record;
  chunk_record* kept = nullptr;
  if (o.rigorous) {
    record.result_bits.resize(chunk_size * o.directions.size());
    record.tgamma_bits.resize(chunk_size * o.directions.size());
    kept = &record;
  }
  thread_results fast;
  fast_flags::begin_batch();
  check_chunk_with(false, o, s, fast, first, end, dump, kept);
  if (!fast_flags::batch_was_exact()) {
    fast = thread_results{};
    check_chunk_with(true, o, s, fast, first, end, dump, kept);
  }
  out.merge_from(fast);
  if (o.rigorous) rigorous_chunk(o, s, out, first, end, record);
}

float (*find_platform_tgammaf())(float) {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  void* f = libm != nullptr ? dlsym(libm, "tgammaf") : nullptr;
  if (f == nullptr) {
    std::fprintf(stderr, "tgammaf-verify: the platform libm's tgammaf is not found\n");
    std::exit(exit_usage);
  }
  float (*fn)(float);
  std::memcpy(&fn, &f, sizeof fn);
  return fn;
}

void platform_chunk(const options& o, const sweep& s, float (*platform)(float), thread_results& out,
                    std::uint64_t first, std::uint64_t end) {
  for (rounding_direction d : o.directions) {
    fesetround(fenv_rounding_mode(d));
    direction_stats& stats = out.stats[static_cast<int>(d)];
    for (std::uint64_t i = first; i < end; ++i) {
      const std::uint32_t x = s.input(i);
      const double y = tgammaf_verify::platform_tgamma(static_cast<double>(binary32_from_bits(x)));
      const std::uint32_t p = bits_of(platform(binary32_from_bits(x)));
      const auto correct = tgammaf_verify::correctly_rounded_gamma(x, bits_of(y), d);
      stats.mpfr_calls += correct.asked_mpfr ? 1 : 0;
      ++stats.checked;
      if (same_binary32(p, correct.bits)) {
        ++stats.correctly_rounded;
      } else {
        out.not_correctly_rounded.add(d, i, p, correct.bits);
      }
      stats.note_error(tgammaf_verify::estimated_ulp_error(x, bits_of(y), p), x);
    }
  }
  fesetround(FE_TONEAREST);
}

void baseline_chunk(const options& o, const sweep& s, thread_results& out, std::uint64_t first, std::uint64_t end) {
  std::uint64_t sum = 0;
  for (rounding_direction d : o.directions) {
    fesetround(fenv_rounding_mode(d));
    for (std::uint64_t i = first; i < end; ++i) {
      sum += bits_of(tgammaf_verify::platform_tgamma(static_cast<double>(binary32_from_bits(s.input(i)))));
    }
  }
  fesetround(FE_TONEAREST);
  out.checksum += sum;
}

void print_runs(const char* title, const sweep& s, const run_collector& c, bool with_flags, std::size_t limit) {
  std::printf("%s: %" PRIu64 " input(s) in %zu%s range(s)\n", title, c.count, c.runs.size(),
              c.truncated ? " (or more: listing truncated)" : "");
  std::size_t shown = 0;
  for (const failure_run& r : c.runs) {
    if (shown++ == limit) {
      std::printf("  ... %zu more range(s)\n", c.runs.size() - limit);
      break;
    }
    const std::uint32_t a = s.input(r.first_index);
    const std::uint32_t b = s.input(r.last_index);
    std::printf("  %-7s 0x%08x..0x%08x (%s..%s) %" PRIu64 " input(s); first: got 0x%08x", direction_name(r.direction), a,
                b, hexfloat(a).c_str(), hexfloat(b).c_str(), r.last_index - r.first_index + 1, r.got);
    if (with_flags) std::printf(" [%s]", flag_names(r.got_flags).c_str());
    std::printf(", want 0x%08x", r.want);
    if (with_flags) std::printf(" [%s]", flag_names(r.want_flags).c_str());
    std::printf("\n");
  }
}

// The list file: one range per line, "direction first last got want", bits in hex, with
// the range's ends as hexfloats in a trailing comment.
void write_list(const std::string& path, const options& o, const sweep& s, const run_collector& c) {
  std::ofstream out(path);
  out << "# Inputs whose tgammaf result is not Gamma(x) correctly rounded to binary32.\n"
      << "# method: "
      << (o.rigorous ? tgammaf_verify::rigorous_method_description()
                     : "within 1024 binary64 ulps of tgamma's value, MPFR near rounding boundaries")
      << "\n"
         "# direction first_bits last_bits got_bits(first) correct_bits(first)  # first..last as hexfloat\n";
  char line[160];
  for (const failure_run& r : c.runs) {
    const std::uint32_t a = s.input(r.first_index);
    const std::uint32_t b = s.input(r.last_index);
    std::snprintf(line, sizeof line, "%s 0x%08x 0x%08x 0x%08x 0x%08x  # %s..%s\n", direction_name(r.direction), a, b,
                  r.got, r.want, hexfloat(a).c_str(), hexfloat(b).c_str());
    out << line;
  }
  if (!out) {
    std::fprintf(stderr, "tgammaf-verify: cannot write %s\n", path.c_str());
    std::exit(exit_usage);
  }
}

struct listed_range {
  rounding_direction direction;
  std::uint32_t first, last;
};

std::vector<listed_range> read_list(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", path.c_str());
    std::exit(exit_usage);
  }
  std::vector<listed_range> ranges;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    char name[16];
    unsigned first = 0, last = 0, got = 0, want = 0;
    const auto d = std::sscanf(line.c_str(), "%15s %x %x %x %x", name, &first, &last, &got, &want) == 5
                       ? parse_direction(name)
                       : std::nullopt;
    if (!d || first > last) {
      std::fprintf(stderr, "tgammaf-verify: %s:%d: malformed line\n", path.c_str(), number);
      std::exit(exit_usage);
    }
    ranges.push_back({*d, first, last});
  }
  return ranges;
}

// Are the failing inputs within the checked ones exactly those that the list names?
bool matches_list(const options& o, const sweep& s, const run_collector& found, const std::vector<listed_range>& list) {
  auto checked_direction = [&](rounding_direction d) {
    return std::find(o.directions.begin(), o.directions.end(), d) != o.directions.end();
  };
  auto listed = [&](rounding_direction d, std::uint32_t x) {
    for (const listed_range& r : list) {
      if (r.direction == d && x >= r.first && x <= r.last) return true;
    }
    return false;
  };
  bool ok = true;
  std::uint64_t found_listed = 0;
  for (const failure_run& r : found.runs) {
    for (std::uint64_t i = r.first_index; i <= r.last_index; ++i) {
      if (listed(r.direction, s.input(i))) {
        ++found_listed;
      } else {
        std::printf("not in the list: %s 0x%08x (%s)\n", direction_name(r.direction), s.input(i),
                    hexfloat(s.input(i)).c_str());
        ok = false;
      }
    }
  }
  std::uint64_t listed_checked = 0;
  for (const listed_range& r : list) {
    if (!checked_direction(r.direction)) continue;
    const std::uint64_t lo = std::max<std::uint64_t>(r.first, o.from);
    const std::uint64_t hi = std::min<std::uint64_t>(r.last, o.to);
    if (lo > hi) continue;
    const std::uint64_t first_index = (lo - o.from + o.stride - 1) / o.stride;
    const std::uint64_t last_index = (hi - o.from) / o.stride;
    if (last_index >= first_index) listed_checked += last_index - first_index + 1;
  }
  if (listed_checked != found_listed) {
    std::printf("the list names %" PRIu64 " checked input(s) as not correctly rounded; %" PRIu64 " of them are\n",
                listed_checked, found_listed);
    ok = false;
  }
  return ok;
}

int compare_dumps(const std::string& a_path, const std::string& b_path) {
  std::ifstream a(a_path, std::ios::binary), b(b_path, std::ios::binary);
  if (!a || !b) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s or %s\n", a_path.c_str(), b_path.c_str());
    return exit_usage;
  }
  std::uint64_t total = 0, differ = 0;
  unsigned char ra[4], rb[4];
  while (a.read(reinterpret_cast<char*>(ra), 4) && b.read(reinterpret_cast<char*>(rb), 4)) {
    ++total;
    const std::uint32_t va = std::uint32_t{ra[0]} << 24 | std::uint32_t{ra[1]} << 16 | std::uint32_t{ra[2]} << 8 | ra[3];
    const std::uint32_t vb = std::uint32_t{rb[0]} << 24 | std::uint32_t{rb[1]} << 16 | std::uint32_t{rb[2]} << 8 | rb[3];
    if (!same_binary32(va, vb)) ++differ;
  }
  std::printf("%" PRIu64 " of %" PRIu64 " results differ (NaNs count as equal)\n", differ, total);
  return exit_ok;
}

int check_bound(const options& o) {
  std::mt19937 random(12345);
  std::uniform_real_distribution<float> finite_range(-50.0f, 36.0f);
  double worst = 0;
  std::uint32_t worst_x = 0;
  rounding_direction worst_direction = rounding_direction::to_nearest;
  std::uint64_t measured = 0;
  for (rounding_direction d : o.directions) {
    double direction_worst = 0;
    for (std::uint64_t n = 0; n < o.check_bound; ++n) {
      const std::uint32_t x = (n % 2 == 0) ? static_cast<std::uint32_t>(random()) : bits_of(finite_range(random));
      double y = 0;
      {
        scoped_rounding in(d);
        y = tgammaf_verify::platform_tgamma(static_cast<double>(binary32_from_bits(x)));
      }
      const double e = binary64_ulp_error(x, y);
      if (e < 0) continue;
      ++measured;
      direction_worst = std::max(direction_worst, e);
      if (e > worst) {
        worst = e;
        worst_x = x;
        worst_direction = d;
      }
    }
    std::printf("tgamma error bound check, %-7s: largest error %.3f binary64 ulps\n", direction_name(d), direction_worst);
  }
  std::printf("tgamma error bound check: %" PRIu64 " inputs measured; largest %.3f ulps at 0x%08x (%s) rounding %s; "
              "margin assumed %" PRIu64 " ulps\n",
              measured, worst, worst_x, hexfloat(worst_x).c_str(), direction_name(worst_direction),
              tgammaf_verify::tgamma_error_margin_ulps);
  return worst <= static_cast<double>(tgammaf_verify::tgamma_error_margin_ulps) ? exit_ok : exit_mismatch;
}

void print_accuracy(const char* who, const options& o, const direction_stats* stats) {
  for (rounding_direction d : o.directions) {
    const direction_stats& st = stats[static_cast<int>(d)];
    std::printf("%s %-7s: %" PRIu64 " of %" PRIu64 " correctly rounded (%" PRIu64 " not); largest error %.6f ulp at "
                "0x%08x (%s); %" PRIu64 " MPFR calls\n",
                who, direction_name(d), st.correctly_rounded, st.checked, st.checked - st.correctly_rounded,
                st.max_error, st.max_error_input, hexfloat(st.max_error_input).c_str(), st.mpfr_calls);
  }
}

void write_plot(const std::string& path, float (*platform)(float)) {
  std::ofstream out(path);
  out << "# x ours_ulp_error platform_ulp_error (round to nearest)\n";
  for (std::uint64_t i = 0; i < 40000; ++i) {
    const float x = -40.0f + 76.0f * static_cast<float>(i) / 40000.0f;
    const std::uint32_t xb = bits_of(x);
    const double y = tgammaf_verify::platform_tgamma(static_cast<double>(x));
    const double ours = tgammaf_verify::estimated_ulp_error(xb, bits_of(y), bits_of(library_tgammaf(x)));
    const double theirs = tgammaf_verify::estimated_ulp_error(xb, bits_of(y), bits_of(platform(x)));
    if (ours < 1e6 && theirs < 1e6) out << x << ' ' << ours << ' ' << theirs << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  fesetenv(FE_DFL_ENV);
  const options o = parse_options(argc, argv);
  if (!o.compare_a.empty()) return compare_dumps(o.compare_a, o.compare_b);
  if (o.check_bound != 0) return check_bound(o);

  sweep s(o);
  std::printf("tgammaf-verify: 0x%08x..0x%08x stride %" PRIu64 ": %" PRIu64 " inputs x %zu direction(s), %u threads\n",
              o.from, o.to, o.stride, s.total(), o.directions.size(), o.threads);
  std::printf("tininess: %s rounding; ", platform_tininess() == tininess::after_rounding ? "after" : "before");
  if (o.rigorous) {
    std::printf("accuracy: %s\n", tgammaf_verify::rigorous_method_description());
  } else if (o.accuracy) {
    std::printf("accuracy margin: %" PRIu64 " binary64 ulps of tgamma\n", tgammaf_verify::tgamma_error_margin_ulps);
  } else {
    std::printf("accuracy: not checked\n");
  }

  std::vector<thread_results> results;
  double baseline_seconds = 0;
  if (o.baseline) {
    baseline_seconds = s.run("plain tgamma", results, [&](thread_results& r, std::uint64_t a, std::uint64_t b) {
      baseline_chunk(o, s, r, a, b);
    });
    std::printf("plain tgamma: %.2f s\n", baseline_seconds);
  }

  std::vector<std::uint32_t> dump;
  if (!o.dump.empty()) dump.assign(s.total() * o.directions.size(), 0);
  const double seconds = s.run(o.rigorous ? "tgammaf, rigorous" : "tgammaf", results, [&](thread_results& r, std::uint64_t a, std::uint64_t b) {
    check_chunk(o, s, r, a, b, dump.empty() ? nullptr : dump.data() + a * o.directions.size());
  });
  thread_results total;
  for (thread_results& r : results) total.merge_from(r);
  total.mismatches.normalize();
  total.not_correctly_rounded.normalize();
  std::printf("tgammaf: %.2f s\n", seconds);
  if (o.baseline) {
    std::printf("cost ratio (proof + %s accuracy) / plain tgamma: %.3f\n", o.rigorous ? "rigorous" : "fast",
                seconds / baseline_seconds);
  }

  int status = exit_ok;
  print_runs("conversion mismatches", s, total.mismatches, true, 50);
  if (total.mismatches.count != 0) status = exit_mismatch;
  if (o.rigorous) {
    tgammaf_verify::print_rigorous_report(stdout, total.rigorous, o.directions);
    if (!total.rigorous.holds()) status = exit_mismatch;
  }
  if (o.accuracy) {
    print_accuracy("ours", o, total.stats);
    print_runs("not correctly rounded (ours)", s, total.not_correctly_rounded, false, 20);
    if (total.not_correctly_rounded.truncated) {
      std::printf("too many inputs not correctly rounded to list them all\n");
      status = exit_mismatch;
    }
    if (!o.write_list.empty()) write_list(o.write_list, o, s, total.not_correctly_rounded);
    if (!o.expected_list.empty()) {
      if (matches_list(o, s, total.not_correctly_rounded, read_list(o.expected_list))) {
        std::printf("the list of inputs not correctly rounded holds\n");
      } else {
        status = exit_mismatch;
      }
    }
  }
  if (!o.dump.empty()) {
    std::ofstream out(o.dump, std::ios::binary);
    for (std::uint32_t v : dump) {
      const unsigned char b[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                  static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
      out.write(reinterpret_cast<const char*>(b), 4);
    }
  }

  if (o.platform || !o.plot.empty()) {
    float (*platform)(float) = find_platform_tgammaf();
    if (o.platform) {
      std::vector<thread_results> platform_results;
      const double platform_seconds = s.run("platform tgammaf", platform_results,
                                            [&](thread_results& r, std::uint64_t a, std::uint64_t b) {
                                              platform_chunk(o, s, platform, r, a, b);
                                            });
      thread_results platform_total;
      for (thread_results& r : platform_results) {
        platform_total.merge_from(r);
        // Only the first few are shown, and the platform misses billions.
        run_collector& missed = platform_total.not_correctly_rounded;
        if (missed.runs.size() > 4096) {
          missed.runs.resize(4096);
          missed.truncated = true;
        }
      }
      platform_total.not_correctly_rounded.normalize();
      std::printf("platform pass: %.2f s\n", platform_seconds);
      print_accuracy("platform", o, platform_total.stats);
      print_runs("not correctly rounded (platform)", s, platform_total.not_correctly_rounded, false, 10);
    }
    if (!o.plot.empty()) write_plot(o.plot, platform);
  }
  std::printf("%s\n", status == exit_ok ? "verdict: everything holds" : "verdict: MISMATCH");
  return status;
}
