// The list of inputs not correctly rounded: one range per line, "direction first last
// got want", bits in hex, with the range's ends as hexfloats in a trailing comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/checked_output.h"
#include "sweep/failure_runs.h"
#include "rounding_direction.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

struct listed_range {
  tgammaf_tools::rounding_direction direction;
  std::uint32_t first, last;
};

// Reads the list; exits with the trouble status and a message when it cannot.
std::vector<listed_range> read_list(const std::string& path);

// method: one line naming how the correctly rounded values were decided.
void write_list(output_file& out, const input_sequence& inputs, const failure_runs& found, const char* method);

// Are the failing inputs within the checked ones exactly those the list names? Prints
// each input off the list and the counts when they disagree.
bool matches_list(const input_sequence& inputs, const std::vector<tgammaf_tools::rounding_direction>& directions,
                  const failure_runs& found, const std::vector<listed_range>& list);

}  // namespace tgammaf_verify
