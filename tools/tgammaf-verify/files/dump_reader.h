// SPDX-License-Identifier: MIT
// Reading a dump front to back: its header, then its results in order, and exactly as
// many as the header says, not a byte more.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/dump_header.h"
#include "files/input_stream.h"

namespace tgammaf_verify {

class dump_reader {
 public:
  explicit dump_reader(input_stream& in) : in_(in) {}

  // Reads the header; false, with `error`, for a stream that is not a dump of ours.
  bool read_header(std::string& error);
  const dump_header& header() const { return header_; }
  std::uint64_t results_read() const { return read_; }

  // The next results, as many as `values` holds or as remain, whichever is fewer
  // (values is resized to what was read). False, with `error`, when the file fails or
  // ends before the header's count.
  bool read_results(std::vector<std::uint32_t>& values, std::string& error);
  // After the last result: false, with `error`, when anything follows it.
  bool check_end(std::string& error);

 private:
  input_stream& in_;
  dump_header header_;
  std::uint64_t read_ = 0;
};

}  // namespace tgammaf_verify
