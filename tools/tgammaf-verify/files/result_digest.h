// SPDX-License-Identifier: MIT
// Digests: for each block of 2^16 consecutive bit patterns and each direction, the count
// of inputs checked and two hashes of their results in input order, one of the exact
// bits and one with every NaN taken as the canonical NaN. A digest file holds one line per
// block and direction that has inputs; slices run on block boundaries concatenate.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "binary32_constants.h"
#include "binary32_rounding.h"
#include "files/checked_output.h"
#include "files/input_stream.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

struct block_digest {
  static constexpr std::uint64_t seed = 0x243f6a8885a308d3u;
  std::uint64_t count = 0;
  std::uint64_t exact = seed;
  std::uint64_t canonical = seed;

  static std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h = (h ^ v) * 0x9e3779b97f4a7c15u;
    return h ^ (h >> 29);
  }
  void add(std::uint32_t x, std::uint32_t result) {
    ++count;
    const std::uint64_t keyed = std::uint64_t{x} << 32;
    exact = mix(exact, keyed | result);
    const std::uint32_t value = tgammaf_tools::is_nan_bits(result) ? tgammaf_tools::binary32::canonical_nan : result;
    canonical = mix(canonical, keyed | value);
  }
  bool operator==(const block_digest& o) const {
    return count == o.count && exact == o.exact && canonical == o.canonical;
  }
};

// The digests of one sweep, filled by the workers (each block by one of them).
class digest_table {
 public:
  explicit digest_table(const std::string& path);
  bool enabled() const { return out_.is_open(); }
  block_digest& at(std::uint64_t block, tgammaf_tools::rounding_direction d) {
    // A sweep has at most 2^16 blocks, so the block number fits a size_t.
    return digests_[static_cast<std::size_t>(block) * 4 + tgammaf_tools::direction_index(d)];
  }
  // Writes the lines, by block then direction; false after a message on a write error.
  bool write_and_finish();

 private:
  output_file out_;
  std::vector<block_digest> digests_;
};

using digest_key = std::pair<tgammaf_tools::rounding_direction, std::uint64_t>;  // direction, block
using digest_map = std::map<digest_key, block_digest>;

// The first line of every digest file, without its newline; a file of joined slices
// holds it again where each slice starts.
extern const char digest_heading[];

// No digest line is longer than this; a longer one is refused, not read on.
constexpr std::size_t digest_line_limit = 256;

// One block's line, without the newline: "direction block inputs exact canonical", the
// block in 4 hex digits, the count in decimal, each hash in 16 hex digits.
std::string digest_line(const digest_key& key, const block_digest& digest);

// Reads a whole digest file: the heading first, then block lines and headings only, each
// exactly as the writer gives it; a block that appears twice, a count of inputs that a
// block cannot hold, a line too long or without its newline, and a file without any
// block are refused. False, with `error` naming the file, the line and the reason.
bool parse_digest(input_stream& in, digest_map& digests, std::string& error);

}  // namespace tgammaf_verify
