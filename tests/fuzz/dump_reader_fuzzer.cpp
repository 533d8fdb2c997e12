// SPDX-License-Identifier: MIT
// libFuzzer target for the dump reader: a dump it accepts holds exactly the header's
// count of results and nothing after them, and the header and the results written
// again give back the very bytes read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/dump_header.h"
#include "files/dump_reader.h"
#include "files/input_stream.h"
#include "reader_fuzzing.h"

using tgammaf_verify::input_stream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  input_stream in("fuzzed", bytes);
  tgammaf_verify::dump_reader dump(in);
  std::string error;
  if (!dump.read_header(error)) {
    tgammaf_tests::require_a_one_line_message(error);
    return 0;
  }
  std::string written = tgammaf_verify::dump_header_text(dump.header());
  std::vector<std::uint32_t> values;
  while (dump.results_read() < dump.header().result_count()) {
    values.resize(64);
    if (!dump.read_results(values, error)) {
      tgammaf_tests::require_a_one_line_message(error);
      return 0;
    }
    if (values.empty()) std::abort();  // no progress: the loop would never end
    for (std::uint32_t v : values) {
      written += static_cast<char>(v >> 24);
      written += static_cast<char>(v >> 16);
      written += static_cast<char>(v >> 8);
      written += static_cast<char>(v);
    }
  }
  if (!dump.check_end(error)) {
    tgammaf_tests::require_a_one_line_message(error);
    return 0;
  }
  if (in.consumed() != size || written != bytes) std::abort();
  return 0;
}
