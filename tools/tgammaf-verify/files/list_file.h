// SPDX-License-Identifier: MIT
// The list of inputs not correctly rounded: one range per line, "direction first last
// got want", bits in hex, with the range's ends as hexfloats in a trailing comment.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/checked_output.h"
#include "files/input_stream.h"
#include "rounding_direction.h"
#include "sweep/failure_runs.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

struct listed_range {
  tgammaf_tools::rounding_direction direction;
  std::uint32_t first, last;
  std::uint32_t got, want;  // of the first input: tgammaf's result and Gamma correctly rounded
  int line = 0;             // where it was read, for messages
};

// A list line is never longer than this; a longer one is refused, not read on.
constexpr std::size_t list_line_limit = 1024;

// Reads a whole list: comments (#) and empty lines, and entries each on one line with
// nothing after the five fields but a comment. Refuses a number wider than 32 bits, a
// range that ends before it starts, got equal to want, an entry that repeats or overlaps
// another of its direction, and a line too long or without its newline: false, with
// `error` naming the file, the line and the reason.
bool parse_list(input_stream& in, std::vector<listed_range>& ranges, std::string& error);

// Opens and reads the list; exits with the trouble status and a message when it cannot.
std::vector<listed_range> read_list(const std::string& path);

// One entry as the list holds it, without the newline.
std::string list_line(const listed_range& range);

// The heading that every written list starts with; method: how the correctly rounded
// values were decided.
std::string list_heading(const char* method);

// method: one line naming how the correctly rounded values were decided.
void write_list(output_file& out, const input_sequence& inputs, const failure_runs& found, const char* method);

// Where the runs of inputs not correctly rounded must start, so that each listed range's
// first input, where it is checked, heads a run of its own and the run's got and want
// can be compared with the list's.
run_starts listed_run_starts(const input_sequence& inputs, const std::vector<listed_range>& list);

// Are the failing inputs within the checked ones exactly those the list names, with the
// got and want the list gives for each listed first input that was checked? Prints each
// input off the list, each listed input that is correctly rounded, each contradicted
// entry, and the counts when they disagree. `found` must have been gathered with the
// run starts of listed_run_starts.
bool matches_list(const input_sequence& inputs, const std::vector<tgammaf_tools::rounding_direction>& directions,
                  const failure_runs& found, const std::vector<listed_range>& list);

}  // namespace tgammaf_verify
