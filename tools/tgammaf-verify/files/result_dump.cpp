// Writing a dump block by block.
#include "files/result_dump.h"

namespace tgammaf_verify {

void result_dump::write_block(std::uint64_t first_index, std::vector<std::uint32_t>& results) {
  for (std::uint32_t& v : results) {
    const unsigned char big_endian[4] = {static_cast<unsigned char>(v >> 24), static_cast<unsigned char>(v >> 16),
                                         static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
    static_assert(sizeof big_endian == sizeof v);
    __builtin_memcpy(&v, big_endian, sizeof v);
  }
  out_.write_at(first_index * directions_ * 4, results.data(), results.size() * 4);
}

}  // namespace tgammaf_verify
