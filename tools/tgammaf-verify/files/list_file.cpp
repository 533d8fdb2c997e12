// SPDX-License-Identifier: MIT
// Reading, writing and matching the list of inputs not correctly rounded.
#include "files/list_file.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "exit_status.h"
#include "files/file_fields.h"
#include "hexfloat.h"
#include "reports/sweep_report.h"

namespace tgammaf_verify {

using tgammaf_tools::direction_name;
using tgammaf_tools::hexfloat;
using tgammaf_tools::rounding_direction;

namespace {

// One entry line, or a reason to refuse it.
bool parse_entry(const std::string& line, listed_range& range, std::string& why) {
  std::string_view data = line;
  // The comment is cut off before the split, along with the blanks ahead of it, because list_line
  // writes two spaces before the '#' and the split would make empty fields of them. Blanks at the
  // end of a line without a comment stay, and cause a refusal.
  const std::size_t comment = data.find('#');
  if (comment != std::string_view::npos) {
    data = data.substr(0, comment);
    if (data.empty() || (data.back() != ' ' && data.back() != '\t')) {
      why = "a comment must follow the fields after a space";
      return false;
    }
    while (!data.empty() && (data.back() == ' ' || data.back() == '\t')) data.remove_suffix(1);
  }
  const std::vector<std::string_view> fields = split_at_spaces(data);
  const bool empty_field = std::any_of(fields.begin(), fields.end(), [](std::string_view f) { return f.empty(); });
  if (fields.size() != 5 || empty_field) {
    // The first message is kept for lines that are well spaced but too long; a doubled space gets
    // the second one even when there are more than five fields.
    why = fields.size() > 5 && !empty_field ? "trailing characters after the five fields"
                                            : "not 'direction first last got correct', one space apart";
    return false;
  }
  const auto d = tgammaf_tools::parse_direction(std::string(fields[0]));
  if (!d) {
    why = "unknown direction '" + quoted_field(fields[0]) + "'";
    return false;
  }
  std::uint32_t bits[4];
  for (std::size_t i = 0; i < 4; ++i) {
    const auto b = parse_bits_field(fields[i + 1], why);
    if (!b) return false;
    bits[i] = *b;
  }
  // The line number stays 0 until parse_list, which knows it, fills it in.
  range = {*d, bits[0], bits[1], bits[2], bits[3], 0};
  // The ends are compared as unsigned bit patterns, not as floats. Among negative inputs the
  // pattern grows as the value falls, so -1 (0xbf800000) must come before -2 (0xc0000000).
  if (range.first > range.last) {
    why = "the range ends before it starts";
    return false;
  }
  if (range.got == range.want) {
    why = "the result it lists is the correctly rounded one";
    return false;
  }
  return true;
}

std::string located(const input_stream& in, int line, const std::string& why) {
  return in.name() + ":" + std::to_string(line) + ": " + why;
}

// An entry repeated or overlapping another of its direction.
bool refuse_overlaps(const input_stream& in, const std::vector<listed_range>& ranges, std::string& error) {
  // Pointers are sorted so that the caller's list keeps the order of the file.
  std::vector<const listed_range*> sorted;
  sorted.reserve(ranges.size());
  for (const listed_range& r : ranges) sorted.push_back(&r);
  std::sort(sorted.begin(), sorted.end(), [](const listed_range* a, const listed_range* b) {
    return std::pair(a->direction, a->first) < std::pair(b->direction, b->first);
  });
  // Neighbours are enough: sorted by first input, an entry that reaches into a later one also
  // reaches into the one right after it.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    const listed_range& a = *sorted[i - 1];
    const listed_range& b = *sorted[i];
    // Both ends belong to a range, so 0x10..0x20 and 0x20..0x30 overlap in 0x20.
    if (a.direction == b.direction && b.first <= a.last) {
      // Sorting lost the order of the file, so the line numbers decide which entry is blamed and
      // which is referred to.
      const listed_range& later = a.line > b.line ? a : b;
      const listed_range& earlier = a.line > b.line ? b : a;
      const bool same = a.first == b.first && a.last == b.last;
      error = located(in, later.line,
                      std::string(direction_name(later.direction)) + " " + (same ? "repeats" : "overlaps") +
                          " the entry of line " + std::to_string(earlier.line));
      return false;
    }
  }
  return true;
}

}  // namespace

bool parse_list(input_stream& in, std::vector<listed_range>& ranges, std::string& error) {
  ranges.clear();
  std::string line;
  // Comments and empty lines are counted too, so that a message gives the line number an editor
  // shows.
  for (int number = 1;; ++number) {
    switch (in.read_line(line, list_line_limit)) {
      case line_status::line: break;
      // Overlaps can be judged only once all entries are in. A file without entries passes as an
      // empty list.
      case line_status::end: return refuse_overlaps(in, ranges, error);
      case line_status::too_long:
        error = located(in, number, "line longer than " + std::to_string(list_line_limit) + " bytes");
        return false;
      case line_status::unterminated:
        error = located(in, number, "the last line has no newline (is the file cut short?)");
        return false;
      case line_status::failed: error = "cannot read the list " + in.name() + ": " + in.failure(); return false;
    }
    // Only a '#' in the first column makes a whole-line comment; an indented one goes to
    // parse_entry, which refuses it for its missing fields.
    if (line.empty() || line[0] == '#') continue;
    listed_range range{};
    std::string why;
    if (!parse_entry(line, range, why)) {
      error = located(in, number, why);
      return false;
    }
    range.line = number;
    ranges.push_back(range);
  }
}

std::vector<listed_range> read_list(const std::string& path) {
  std::string error;
  std::optional<input_stream> in = input_stream::open(path, "list", error);
  std::vector<listed_range> ranges;
  if (!in || !parse_list(*in, ranges, error)) {
    std::fprintf(stderr, "tgammaf-verify: %s\n", error.c_str());
    std::exit(exit_trouble);
  }
  return ranges;
}

// The hexfloats are for the human reader: parse_entry discards them with the comment, so the four
// bit patterns alone carry the range and its results.
std::string list_line(const listed_range& r) {
  char text[160];
  std::snprintf(text, sizeof text, "%s 0x%08x 0x%08x 0x%08x 0x%08x  # %s..%s", direction_name(r.direction), r.first,
                r.last, r.got, r.want, hexfloat(r.first).c_str(), hexfloat(r.last).c_str());
  return text;
}

// Each heading line starts with '#', so parse_list skips it. A newline inside method would begin a
// line without that mark.
std::string list_heading(const char* method) {
  return std::string("# Inputs whose tgammaf result is not Gamma(x) correctly rounded to binary32.\n# method: ") +
         method + "\n# direction first_bits last_bits got_bits(first) correct_bits(first)  # first..last as hexfloat\n";
}

void write_list(output_file& out, const input_sequence& inputs, const failure_runs& found, const char* method) {
  std::fputs(list_heading(method).c_str(), out.stream());
  for (const failure_run& r : found.runs()) {
    // Runs hold indices into the checked inputs, lists hold bit patterns. Where the sequence skips
    // patterns, the written range spans the skipped ones too.
    const listed_range range{r.direction, inputs.input(r.first_index), inputs.input(r.last_index), r.got, r.want, 0};
    std::fprintf(out.stream(), "%s\n", list_line(range).c_str());
  }
}

namespace {

// Index intervals [first, end) of one direction, sorted and apart.
using index_spans = std::vector<std::pair<std::uint64_t, std::uint64_t>>;

index_spans listed_spans(const input_sequence& inputs, const std::vector<listed_range>& list, rounding_direction d) {
  index_spans spans;
  for (const listed_range& r : list) {
    if (r.direction != d) continue;
    std::uint64_t first = 0, end = 0;
    inputs.indices_within(r.first, r.last, first, end);
    // A range in which no input was checked says nothing about this run and is dropped.
    if (first < end) spans.emplace_back(first, end);
  }
  // The list may come in any order, but without() needs ascending spans. They are disjoint because
  // parse_list refused overlapping entries.
  std::sort(spans.begin(), spans.end());
  return spans;
}

index_spans found_spans(const std::vector<failure_run>& runs, rounding_direction d) {
  index_spans spans;
  for (const failure_run& r : runs) {
    // last_index belongs to the run, while a span's end lies one past it. There is no sort here:
    // the order of the runs is relied on.
    if (r.direction == d) spans.emplace_back(r.first_index, r.last_index + 1);
  }
  return spans;
}

// The parts of a that b does not cover; both sorted and each made of disjoint spans.
index_spans without(const index_spans& a, const index_spans& b) {
  // Taking [2,4) and [8,12) out of [0,10) leaves [0,2) and [4,8): each pass emits the gap before
  // the next span of b, then moves first to that span's end.
  index_spans out;
  std::size_t j = 0;
  for (auto [first, end] : a) {
    while (j < b.size() && b[j].second <= first) ++j;
    // k runs ahead while j stays, because one span of b can reach into several spans of a. After
    // [0,10), the same [8,12) still cuts [11,15) down to [12,15).
    std::size_t k = j;
    while (first < end) {
      if (k == b.size() || b[k].first >= end) {
        out.emplace_back(first, end);
        break;
      }
      if (b[k].first > first) out.emplace_back(first, b[k].first);
      first = std::max(first, b[k].second);
      ++k;
    }
  }
  return out;
}

std::uint64_t size_of(const index_spans& spans) {
  std::uint64_t n = 0;
  for (auto [first, end] : spans) n += end - first;
  return n;
}

void print_spans(const char* title, const input_sequence& inputs, rounding_direction d, const index_spans& spans,
                 int& shown) {
  constexpr int shown_limit = 20;
  for (auto [first, end] : spans) {
    // The counter belongs to the caller and runs on through all directions, so the limit of 20
    // holds for each title and not for each direction. The totals come from size_of and are not
    // cut.
    if (shown++ >= shown_limit) return;
    const std::uint32_t a = inputs.input(first), b = inputs.input(end - 1);
    if (first + 1 == end) {
      std::printf("%s: %s 0x%08x (%s)\n", title, direction_name(d), a, hexfloat(a).c_str());
    } else {
      std::printf("%s: %s 0x%08x..0x%08x (%s..%s), %" PRIu64 " checked input(s)\n", title, direction_name(d), a, b,
                  hexfloat(a).c_str(), hexfloat(b).c_str(), end - first);
    }
  }
}

}  // namespace

run_starts listed_run_starts(const input_sequence& inputs, const std::vector<listed_range>& list) {
  run_starts starts;
  for (const listed_range& r : list) {
    std::uint64_t first = 0, end = 0;
    // Asking for the range from r.first to itself tells whether that one input was checked: an
    // empty interval means it was not, and no run start is set.
    inputs.indices_within(r.first, r.first, first, end);
    if (first < end) starts[static_cast<std::size_t>(r.direction)].push_back(first);
  }
  // Entries may stand in any order in the file; the starts of each direction come out ascending.
  for (auto& s : starts) std::sort(s.begin(), s.end());
  return starts;
}

bool matches_list(const input_sequence& inputs, const std::vector<rounding_direction>& directions,
                  const failure_runs& found, const std::vector<listed_range>& list) {
  const std::vector<failure_run> runs = found.runs();
  std::uint64_t off_list = 0, listed_correct = 0, listed_checked = 0, contradicted = 0;
  int shown_off = 0, shown_correct = 0;
  // Only the directions asked for are compared; entries for others count neither for nor against
  // the match.
  for (rounding_direction d : directions) {
    const index_spans listed = listed_spans(inputs, list, d);
    const index_spans failing = found_spans(runs, d);
    // The sets are equal only if both differences are empty. With [5,8) listed and [6,9) failing,
    // index 8 is not listed and index 5 is listed but correctly rounded.
    const index_spans not_listed = without(failing, listed);
    const index_spans not_failing = without(listed, failing);
    print_spans("not in the list", inputs, d, not_listed, shown_off);
    print_spans("in the list but correctly rounded", inputs, d, not_failing, shown_correct);
    off_list += size_of(not_listed);
    listed_correct += size_of(not_failing);
    listed_checked += size_of(listed);
  }
  // The columns: each listed first input that was checked and found failing heads a run
  // of its own, whose got and want are the run's.
  for (const listed_range& r : list) {
    if (std::find(directions.begin(), directions.end(), r.direction) == directions.end()) continue;
    std::uint64_t index = 0, end = 0;
    inputs.indices_within(r.first, r.first, index, end);
    if (index == end) continue;
    // runs() is ordered by direction, then input.
    const auto run =
        std::lower_bound(runs.begin(), runs.end(), std::pair(r.direction, index),
                         [](const failure_run& f, const std::pair<rounding_direction, std::uint64_t>& key) {
                           return std::pair(f.direction, f.first_index) < key;
                         });
    // lower_bound may land on a later run or another direction. A listed first input that did not
    // fail is already counted in listed_correct, so it is not reported twice. One buried inside a
    // longer run would also be passed over, hence the need for the run starts.
    if (run == runs.end() || run->direction != r.direction || run->first_index != index) continue;
    if (run->got == r.got && run->want == r.want) continue;
    ++contradicted;
    std::printf(
        "the list's line %d contradicts this run: %s 0x%08x (%s) got 0x%08x, correct 0x%08x in the list; "
        "got 0x%08x, correct 0x%08x here\n",
        r.line, direction_name(r.direction), r.first, hexfloat(r.first).c_str(), r.got, r.want, run->got, run->want);
  }
  // The first two totals count inputs, the third counts entries; any one of them above zero breaks
  // the match.
  if (off_list == 0 && listed_correct == 0 && contradicted == 0) return true;
  std::printf("the list names %" PRIu64 " checked input(s) as not correctly rounded: %" PRIu64
              " of them are correctly rounded, %" PRIu64 " input(s) not correctly rounded are not in it, %" PRIu64
              " entries contradicted by this run\n",
              listed_checked, listed_correct, off_list, contradicted);
  return false;
}

}  // namespace tgammaf_verify
