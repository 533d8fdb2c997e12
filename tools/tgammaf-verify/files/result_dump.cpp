// SPDX-License-Identifier: MIT
// Writing a dump: its header, then block by block.
#include "files/result_dump.h"

namespace tgammaf_verify {

result_dump::result_dump(const std::string& path, const dump_header& header) : directions_(header.directions.size()) {
  out_.open(path, "dump");
  if (!out_.is_open()) return;
  const std::string text = dump_header_text(header);
  out_.write_at(0, text.data(), text.size());
  // Block offsets count from the end of the header.
  data_offset_ = text.size();
}

void result_dump::write_block(std::uint64_t first_index, std::vector<std::uint32_t>& results) {
  for (std::uint32_t& v : results) {
    // Shifts pick the bytes, so the file comes out the same on any host; on a little-endian one
    // the vector afterwards holds swapped values, no longer usable as results.
    const unsigned char big_endian[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                         static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    static_assert(sizeof big_endian == sizeof v);
    __builtin_memcpy(&v, big_endian, sizeof v);
  }
  // With 4 directions, first_index 65536 lands 1048576 bytes past the header, whatever was written
  // before.
  out_.write_at(data_offset_ + first_index * directions_ * 4, results.data(), results.size() * 4);
}

}  // namespace tgammaf_verify
