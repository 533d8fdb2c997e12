// SPDX-License-Identifier: MIT
// Dumps: a header (dump_header.h), then every result's bits, 4 bytes big-endian each, the
// checked directions side by side for each input in turn. Written block by block at its
// offset, so memory stays bounded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/checked_output.h"
#include "files/dump_header.h"

namespace tgammaf_verify {

class result_dump {
 public:
  result_dump(const std::string& path, const dump_header& header);
  bool enabled() const { return out_.is_open(); }
  // results: (end - first) inputs x the directions, in file order; converted in place.
  void write_block(std::uint64_t first_index, std::vector<std::uint32_t>& results);
  bool finish() { return out_.finish(); }

 private:
  positioned_output out_;
  std::size_t directions_;
  std::uint64_t data_offset_ = 0;
};

}  // namespace tgammaf_verify
