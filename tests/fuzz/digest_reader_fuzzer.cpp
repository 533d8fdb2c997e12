// SPDX-License-Identifier: MIT
// libFuzzer target for the digest reader: what it accepts it read to the last byte, and
// it comes back the same through the writer's lines.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "files/input_stream.h"
#include "files/result_digest.h"
#include "reader_fuzzing.h"
#include "sweep/sweep_driver.h"

using tgammaf_verify::digest_map;
using tgammaf_verify::input_stream;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  input_stream in("fuzzed", std::string(reinterpret_cast<const char*>(data), size));
  digest_map digests;
  std::string error;
  if (!tgammaf_verify::parse_digest(in, digests, error)) {
    tgammaf_tests::require_a_one_line_message(error);
    return 0;
  }
  if (in.consumed() != size || digests.empty()) std::abort();
  std::string written = std::string(tgammaf_verify::digest_heading) + "\n";
  for (const auto& [key, digest] : digests) {
    if (digest.count == 0 || digest.count > tgammaf_verify::block_patterns) std::abort();
    written += tgammaf_verify::digest_line(key, digest) + "\n";
  }
  input_stream again("written", written);
  digest_map back;
  if (!tgammaf_verify::parse_digest(again, back, error) || !(back == digests)) std::abort();
  return 0;
}
