// SPDX-License-Identifier: MIT
// Writing and reading the header of a dump.
#include "files/dump_header.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "files/file_fields.h"

namespace tgammaf_verify {
namespace {

// Turns a dump_header into five lines of text and back. dump_header_text writes them;
// parse_dump_header reads five lines, checks each in turn, then writes the result out again and
// demands the same text. Both sides share the magic line, the version and the layout line, so a
// change to the written format has to be matched in the parser or its last check refuses every
// dump.
constexpr std::size_t header_line_limit = 128;
constexpr char layout_line[] = "results: 4 bytes each, big-endian, the directions side by side for each input";

// Splits at commas and stops at the first name that is unknown or repeated. The list may then be
// half filled, which does no harm as the caller passes a local header.
bool parse_directions(std::string_view text, std::vector<tgammaf_tools::rounding_direction>& directions) {
  directions.clear();
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = text.find(',', start);
    const std::string name(
        text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    const auto d = tgammaf_tools::parse_direction(name);
    if (!d || std::find(directions.begin(), directions.end(), *d) != directions.end()) return false;
    directions.push_back(*d);
    if (comma == std::string_view::npos) return true;
    start = comma + 1;
  }
}

}  // namespace

const char dump_magic[] = "# tgammaf-verify dump";

std::uint64_t dump_header::result_count() const {
  // Widened to 64 bits because the full range with stride 1 has 2^32 inputs. From 0 to 10 with
  // stride 4 the inputs are 0, 4 and 8: 10 / 4 + 1 = 3, times 2 directions makes 6. It needs from
  // <= to and a stride other than 0, as the parser enforces.
  return ((std::uint64_t{to} - from) / stride + 1) * directions.size();
}

std::string dump_header_text(const dump_header& h) {
  std::string names;
  for (auto d : h.directions) names += std::string(names.empty() ? "" : ",") + tgammaf_tools::direction_name(d);
  char text[320];
  std::snprintf(text, sizeof text, "%s\nversion %u\ninputs 0x%08x 0x%08x stride %" PRIu64 "\ndirections %s\n%s\n",
                dump_magic, dump_format_version, h.from, h.to, h.stride, names.c_str(), layout_line);
  return text;
}

bool parse_dump_header(input_stream& in, dump_header& header, std::string& error) {
  std::string lines[5];
  for (std::string& line : lines) {
    const line_status status = in.read_line(line, header_line_limit);
    if (status == line_status::failed) {
      error = "cannot read " + in.name() + ": " + in.failure();
      return false;
    }
    if (status != line_status::line) {
      error = in.name() + ": the dump header is cut short";
      return false;
    }
  }
  if (lines[0] != dump_magic) {
    error = in.name() + " is not a dump: its first line is not '" + dump_magic + "'";
    return false;
  }
  if (lines[1] != "version " + std::to_string(dump_format_version)) {
    error = in.name() + ": '" + quoted_field(lines[1]) + "': this program reads dumps of version " +
            std::to_string(dump_format_version) + " only";
    return false;
  }
  dump_header h;
  const std::vector<std::string_view> inputs = split_at_spaces(lines[2]);
  std::string why;
  // Each field is parsed only if the one before it was good, so an empty stride stands for any
  // failure so far, and from and to can be dereferenced once stride is known to be set.
  const auto from = inputs.size() == 5 && inputs[0] == "inputs" ? parse_bits_field(inputs[1], why) : std::nullopt;
  const auto to = from ? parse_bits_field(inputs[2], why) : std::nullopt;
  const auto stride = to && inputs[3] == "stride" ? parse_decimal_field(inputs[4], 0xffffffffu) : std::nullopt;
  if (!stride || *stride == 0 || *from > *to) {
    error = in.name() + ": the dump header's inputs '" + quoted_field(lines[2]) + "' are not 'inputs FROM TO stride N'";
    return false;
  }
  h.from = *from;
  h.to = *to;
  h.stride = *stride;
  // rfind at position 0 is a prefix test, and 11 is the length of "directions " with its space.
  if (lines[3].rfind("directions ", 0) != 0 || !parse_directions(std::string_view(lines[3]).substr(11), h.directions)) {
    error =
        in.name() + ": the dump header's directions '" + quoted_field(lines[3]) + "' are not a list of distinct ones";
    return false;
  }
  if (lines[4] != layout_line) {
    error = in.name() + ": the dump header's layout line is not '" + layout_line + "'";
    return false;
  }
  // Exactly the writer's text, so that what is accepted is what would be written.
  std::string read;
  for (const std::string& line : lines) read += line + '\n';
  if (read != dump_header_text(h)) {
    error = in.name() + ": the dump header is not written as this program writes it";
    return false;
  }
  // Assigned only after the last check, so the caller's header is untouched when false is
  // returned.
  header = h;
  return true;
}

}  // namespace tgammaf_verify
