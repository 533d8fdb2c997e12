// SPDX-License-Identifier: MIT
// The header of a dump: what it holds, so that a reader knows which input and direction
// each result belongs to, and refuses a file that is not a dump or describes other inputs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/input_stream.h"
#include "rounding_direction.h"

namespace tgammaf_verify {

// The first line of every dump, without its newline.
extern const char dump_magic[];
constexpr unsigned dump_format_version = 1;

struct dump_header {
  std::uint32_t from = 0, to = 0;
  std::uint64_t stride = 1;
  std::vector<tgammaf_tools::rounding_direction> directions;

  // The results that follow the header: inputs x directions, 4 bytes each.
  std::uint64_t result_count() const;
  bool operator==(const dump_header& o) const {
    return from == o.from && to == o.to && stride == o.stride && directions == o.directions;
  }
};

// The header as written: the magic line, the version, the inputs, the directions and
// the layout of what follows, each on a line of its own.
std::string dump_header_text(const dump_header& header);

// Reads a header, and nothing beyond it: the magic line first. False, with `error` naming
// the file and the reason, for a header that is not exactly one the writer gives (of a
// version this program does not know, say).
bool parse_dump_header(input_stream& in, dump_header& header, std::string& error);

}  // namespace tgammaf_verify
