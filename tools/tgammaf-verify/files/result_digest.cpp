// SPDX-License-Identifier: MIT
// Digest files: writing and reading them.
#include "files/result_digest.h"

#include <cinttypes>
#include <cstdio>

#include "files/file_fields.h"
#include "sweep/sweep_driver.h"

namespace tgammaf_verify {

// Writes block digests as text and reads such text back. digest_table keeps the slots in memory,
// and write_and_finish passes the used ones through digest_line; parse_digest insists on the
// heading, hands the other lines to parse_block_line and gathers a map keyed by direction and
// block. Both sides depend on the same heading, field order and digit widths, so a change to one
// needs the same change in the other.
const char digest_heading[] = "# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash";

digest_table::digest_table(const std::string& path) {
  out_.open(path, "digest");
  // The slots, four to a block, are allocated only when the output is open; otherwise the vector
  // stays empty.
  if (out_.is_open()) digests_.assign(block_count * 4, block_digest{});
}

std::string digest_line(const digest_key& key, const block_digest& digest) {
  char text[96];
  // The zero padding matters: block 0x3f must come out as 003f, because the parser accepts exactly
  // 4 digits there and 16 in each hash.
  std::snprintf(text, sizeof text, "%s %04" PRIx64 " %" PRIu64 " %016" PRIx64 " %016" PRIx64,
                tgammaf_tools::direction_name(key.first), key.second, digest.count, digest.exact, digest.canonical);
  return text;
}

bool digest_table::write_and_finish() {
  if (!enabled()) return true;
  std::fprintf(out_.stream(), "%s\n", digest_heading);
  for (std::uint64_t block = 0; block < block_count; ++block) {
    for (auto d : tgammaf_tools::all_rounding_directions) {
      const block_digest& g = at(block, d);
      // A slot that saw no input gets no line; the parser would refuse a count of 0.
      if (g.count == 0) continue;
      std::fprintf(out_.stream(), "%s\n", digest_line({d, block}, g).c_str());
    }
  }
  return out_.finish();
}

namespace {

// One block line, or a reason to refuse it.
bool parse_block_line(const std::string& line, digest_key& key, block_digest& g, std::string& why) {
  const std::vector<std::string_view> fields = split_at_spaces(line);
  if (fields.size() != 5) {
    why = "not 'direction block inputs exact_hash canonical_nan_hash', one space apart";
    return false;
  }
  const auto d = tgammaf_tools::parse_direction(std::string(fields[0]));
  const auto block = parse_fixed_hex_field(fields[1], 4);
  const auto count = parse_decimal_field(fields[2], block_patterns);
  const auto exact = parse_fixed_hex_field(fields[3], 16);
  const auto canonical = parse_fixed_hex_field(fields[4], 16);
  // All fields are parsed first, and the leftmost bad one is named. The key and digest are
  // assigned only when every field has passed.
  if (!d) {
    why = "unknown direction '" + quoted_field(fields[0]) + "'";
  } else if (!block) {
    why = "the block '" + quoted_field(fields[1]) + "' is not 4 lowercase hex digits";
  } else if (!count || *count == 0) {
    why = "the count of inputs '" + quoted_field(fields[2]) + "' is not a number from 1 to 65536";
  } else if (!exact || !canonical) {
    why = "a hash is not 16 lowercase hex digits";
  } else {
    key = {*d, *block};
    g.count = *count;
    g.exact = *exact;
    g.canonical = *canonical;
    return true;
  }
  return false;
}

}  // namespace

bool parse_digest(input_stream& in, digest_map& digests, std::string& error) {
  digests.clear();
  std::string line;
  for (int number = 1;; ++number) {
    auto located = [&](const std::string& why) { return in.name() + ":" + std::to_string(number) + ": " + why; };
    switch (in.read_line(line, digest_line_limit)) {
      case line_status::line: break;
      case line_status::end:
        // The number counts the line being tried, so an end at 1 means that not even a heading was
        // there. A heading alone is caught by the next check.
        if (number == 1) {
          error = in.name() + " is empty";
          return false;
        }
        if (digests.empty()) {
          error = in.name() + " holds no block digest: it says nothing about any result";
          return false;
        }
        return true;
      case line_status::too_long:
        error = located("line longer than " + std::to_string(digest_line_limit) + " bytes");
        return false;
      case line_status::unterminated:
        error = located("the last line has no newline (is the file cut short?)");
        return false;
      case line_status::failed: error = "cannot read " + in.name() + ": " + in.failure(); return false;
    }
    // The heading is skipped wherever it appears, so digest files joined end to end read as one.
    // On the first line it is required, which the next check enforces.
    if (line == digest_heading) continue;
    if (number == 1) {
      error = in.name() + " is not a digest file: its first line is not the digest heading";
      return false;
    }
    digest_key key;
    block_digest g;
    std::string why;
    if (!parse_block_line(line, key, g, why)) {
      error = located(why);
      return false;
    }
    // emplace leaves the earlier digest in place and reports the clash. A repeated block and
    // direction is refused even when both lines agree.
    if (!digests.emplace(key, g).second) {
      char text[64];
      std::snprintf(text, sizeof text, "block %04" PRIx64 " %s appears twice", key.second,
                    tgammaf_tools::direction_name(key.first));
      error = located(text);
      return false;
    }
  }
}

}  // namespace tgammaf_verify
