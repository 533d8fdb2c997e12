// SPDX-License-Identifier: MIT
// A dump, read once from its first byte to its last.
#include "files/dump_reader.h"

#include <algorithm>

namespace tgammaf_verify {

// Takes a dump apart in stream order: the header, whose result count bounds each later batch, then
// the results, then a probe for surplus bytes. read_ carries the position from batch to batch, so
// the header must be parsed before the first batch and the end checked after the last one.
bool dump_reader::read_header(std::string& error) { return parse_dump_header(in_, header_, error); }

bool dump_reader::read_results(std::vector<std::uint32_t>& values, std::string& error) {
  const std::uint64_t total = header_.result_count();
  // With 10 results in all, 8 already read and room for 5, the batch shrinks to 2.
  values.resize(static_cast<std::size_t>(std::min<std::uint64_t>(values.size(), total - read_)));
  std::vector<unsigned char> bytes(values.size() * 4);
  const std::size_t got = in_.read(bytes.data(), bytes.size());
  if (in_.failed()) {
    error = "cannot read " + in_.name() + ": " + in_.failure();
    return false;
  }
  if (got != bytes.size()) {
    error = in_.name() + " ends after " + std::to_string(read_ + got / 4) + " of its " + std::to_string(total) +
            " results: the dump is incomplete";
    return false;
  }
  for (std::size_t i = 0; i < values.size(); ++i) {
    const unsigned char* b = &bytes[i * 4];
    // The most significant byte comes first: 3f 80 00 00 gives 0x3f800000 on any host.
    values[i] = std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
  }
  read_ += values.size();
  return true;
}

bool dump_reader::check_end(std::string& error) {
  char extra = 0;
  if (in_.read(&extra, 1) == 0 && !in_.failed()) return true;
  error = in_.failed() ? "cannot read " + in_.name() + ": " + in_.failure()
                       : in_.name() + " holds bytes beyond its last result";
  return false;
}

}  // namespace tgammaf_verify
