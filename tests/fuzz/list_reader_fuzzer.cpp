// SPDX-License-Identifier: MIT
// libFuzzer target for the reader of the list of inputs not correctly rounded: what it
// accepts it read to the last byte, and it comes back the same through the writer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/input_stream.h"
#include "files/list_file.h"
#include "reader_fuzzing.h"

using tgammaf_verify::input_stream;
using tgammaf_verify::listed_range;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input_stream in("fuzzed", std::string(reinterpret_cast<const char*>(data), size));
  std::vector<listed_range> ranges;
  std::string error;
  if (!tgammaf_verify::parse_list(in, ranges, error)) {
    tgammaf_tests::require_a_one_line_message(error);
    return 0;
  }
  if (in.consumed() != size) std::abort();
  std::string written = tgammaf_verify::list_heading("fuzzed");
  for (const listed_range& r : ranges) {
    if (r.first > r.last || r.got == r.want) std::abort();
    written += tgammaf_verify::list_line(r) + "\n";
  }
  input_stream again("written", written);
  std::vector<listed_range> back;
  if (!tgammaf_verify::parse_list(again, back, error) || back.size() != ranges.size()) std::abort();
  for (std::size_t i = 0; i < back.size(); ++i) {
    const listed_range& a = ranges[i];
    const listed_range& b = back[i];
    if (a.direction != b.direction || a.first != b.first || a.last != b.last || a.got != b.got || a.want != b.want) {
      std::abort();
    }
  }
  return 0;
}
