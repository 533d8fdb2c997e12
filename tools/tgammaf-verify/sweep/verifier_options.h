// The verifier's command line: the options, their parsing and the usage text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rounding_direction.h"

namespace tgammaf_verify {

enum class command { sweep, compare, check_bound };

struct options {
  command what = command::sweep;
  std::vector<tgammaf_tools::rounding_direction> directions;
  std::uint32_t from = 0;
  std::uint32_t to = 0xffffffffu;
  std::uint64_t stride = 1;
  unsigned threads = 1;
  bool accuracy = true;
  bool rigorous = false;  // the accuracy check decided by arb enclosures
  bool baseline = false;
  bool platform = false;
  std::string library;  // empty: the tgammaf the verifier is linked with
  std::string expected_list, write_list, dump, digest, plot;
  std::string compare_a, compare_b;
  std::uint64_t check_bound = 0;
};

// Exits with the usage status (and one line on stderr) on bad usage, with 0 after --help.
options parse_options(int argc, char** argv);

}  // namespace tgammaf_verify
