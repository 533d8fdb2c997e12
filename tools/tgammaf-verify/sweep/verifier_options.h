// SPDX-License-Identifier: MIT
// The verifier's command line: the options, their parsing and the usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rounding_direction.h"

namespace tgammaf_verify {

enum class command { sweep, compare, check_bound, stand_in };

struct options {
  command what = command::sweep;
  std::vector<tgammaf_tools::rounding_direction> directions;
  std::uint32_t from = 0;
  std::uint32_t to = 0xffffffffu;
  std::uint64_t stride = 1;
  unsigned threads = 1;  // the CPUs this process may run on, unless --threads says otherwise
  bool accuracy = true;
  bool rigorous = false;  // the accuracy check decided by arb enclosures
  bool baseline = false;
  bool platform = false;
  bool every_argument = false;  // --stand-in's full form
  // A file option not given is nullopt; one given is never empty (refused while parsing).
  std::optional<std::string> library;  // nullopt: the tgammaf the verifier is linked with
  std::optional<std::string> expected_list, write_list, dump, digest, plot;
  std::string compare_a, compare_b;
  std::uint64_t check_bound = 0;
};

// Exits with the usage status (and one line on stderr) on bad usage, with 0 after --help.
// Options take their value as the next argument or joined (--from=3f800000); one given
// twice, an empty file name, a direction listed twice and two outputs onto one file (or
// an output onto the expected list) are bad usage.
options parse_options(int argc, char** argv);

}  // namespace tgammaf_verify
