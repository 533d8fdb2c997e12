// Reading, writing and matching the list of inputs not correctly rounded.
#include "files/list_file.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "exit_status.h"
#include "hexfloat.h"

namespace tgammaf_verify {

using tgammaf_tools::direction_name;
using tgammaf_tools::hexfloat;

std::vector<listed_range> read_list(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "tgammaf-verify: cannot read the list %s\n", path.c_str());
    std::exit(exit_trouble);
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
                       ? tgammaf_tools::parse_direction(name)
                       : std::nullopt;
    if (!d || first > last) {
      std::fprintf(stderr, "tgammaf-verify: %s:%d: malformed line\n", path.c_str(), number);
      std::exit(exit_trouble);
    }
    ranges.push_back({*d, first, last});
  }
  if (in.bad()) {
    std::fprintf(stderr, "tgammaf-verify: cannot read the list %s\n", path.c_str());
    std::exit(exit_trouble);
  }
  return ranges;
}

void write_list(output_file& out, const input_sequence& inputs, const failure_runs& found, const char* method) {
  std::fprintf(out.stream(),
               "# Inputs whose tgammaf result is not Gamma(x) correctly rounded to binary32.\n"
               "# method: %s\n"
               "# direction first_bits last_bits got_bits(first) correct_bits(first)  # first..last as hexfloat\n",
               method);
  for (const failure_run& r : found.runs()) {
    const std::uint32_t a = inputs.input(r.first_index);
    const std::uint32_t b = inputs.input(r.last_index);
    std::fprintf(out.stream(), "%s 0x%08x 0x%08x 0x%08x 0x%08x  # %s..%s\n", direction_name(r.direction), a, b, r.got,
                 r.want, hexfloat(a).c_str(), hexfloat(b).c_str());
  }
}

bool matches_list(const input_sequence& inputs, const std::vector<tgammaf_tools::rounding_direction>& directions,
                  const failure_runs& found, const std::vector<listed_range>& list) {
  auto checked_direction = [&](tgammaf_tools::rounding_direction d) {
    return std::find(directions.begin(), directions.end(), d) != directions.end();
  };
  auto listed = [&](tgammaf_tools::rounding_direction d, std::uint32_t x) {
    return std::any_of(list.begin(), list.end(),
                       [&](const listed_range& r) { return r.direction == d && x >= r.first && x <= r.last; });
  };
  bool ok = true;
  std::uint64_t found_listed = 0;
  for (const failure_run& r : found.runs()) {
    for (std::uint64_t i = r.first_index; i <= r.last_index; ++i) {
      if (listed(r.direction, inputs.input(i))) {
        ++found_listed;
      } else {
        std::printf("not in the list: %s 0x%08x (%s)\n", direction_name(r.direction), inputs.input(i),
                    hexfloat(inputs.input(i)).c_str());
        ok = false;
      }
    }
  }
  std::uint64_t listed_checked = 0;
  for (const listed_range& r : list) {
    if (!checked_direction(r.direction)) continue;
    std::uint64_t first = 0, end = 0;
    inputs.indices_within(r.first, r.last, first, end);
    listed_checked += end - first;
  }
  if (listed_checked != found_listed) {
    std::printf("the list names %" PRIu64 " checked input(s) as not correctly rounded; %" PRIu64 " of them are\n",
                listed_checked, found_listed);
    ok = false;
  }
  return ok;
}

}  // namespace tgammaf_verify
