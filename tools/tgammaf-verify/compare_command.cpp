// SPDX-License-Identifier: MIT
// Comparing dumps result by result and digest files block by block.
#include "compare_command.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <optional>
#include <vector>

#include "binary32_rounding.h"
#include "exit_status.h"
#include "files/checked_output.h"
#include "files/dump_header.h"
#include "files/dump_reader.h"
#include "files/input_stream.h"
#include "files/result_digest.h"
#include "hexfloat.h"

namespace tgammaf_verify {
namespace {

using tgammaf_tools::hexfloat;

// Compares two files of the same kind, prints how they differ and turns the verdict into an exit
// status. compare_files opens both inputs, kind_of reads the first line of each and hands it back,
// and the two streams then go to compare_dumps or compare_digests. Nothing is opened a second
// time, so a line taken to learn the kind has to be back in the stream before the parser starts.
// What stops a comparison goes through refuse to stderr with exit_trouble, while a finished one
// ends in finish.
constexpr int shown_differences = 20;

// Flushes before the status is chosen: when the report could not be written, even a matching pair
// ends in exit_trouble, because the reader never saw the verdict.
int finish(int status) { return standard_output_intact() ? status : exit_trouble; }

int refuse(const std::string& message) {
  std::fprintf(stderr, "tgammaf-verify: %s\n", message.c_str());
  return exit_trouble;
}

std::string describe(const dump_header& h) {
  std::string names;
  for (auto d : h.directions) names += std::string(names.empty() ? "" : ",") + tgammaf_tools::direction_name(d);
  char text[128];
  std::snprintf(text, sizeof text, "0x%08x..0x%08x stride %" PRIu64 " in %s", h.from, h.to, h.stride, names.c_str());
  return text;
}

int compare_dumps(input_stream& a_in, input_stream& b_in) {
  dump_reader a(a_in), b(b_in);
  std::string error;
  // The second header is read only if the first was good, so error describes the first file that
  // failed.
  if (!a.read_header(error) || !b.read_header(error)) return refuse(error);
  const dump_header& h = a.header();
  // Results are paired by position alone. Equal headers make position i stand for the same input
  // and direction in both files, so anything else is refused rather than counted as a difference.
  if (!(h == b.header())) {
    return refuse(a_in.name() + " and " + b_in.name() + " do not describe the same inputs: " + describe(h) +
                  " against " + describe(b.header()));
  }
  const std::uint64_t total = h.result_count();
  const std::size_t directions = h.directions.size();
  std::uint64_t value_differences = 0, payload_differences = 0;
  int shown = 0;
  // 1 << 14 is 16384 results, or 64 KiB of values per file and turn, so memory use does not grow
  // with the size of the dumps.
  constexpr std::size_t chunk = std::size_t{1} << 14;
  std::vector<std::uint32_t> va, vb;
  // Only the first reader paces the loop; the second is read in step with it, which works because
  // equal headers promise equal totals.
  while (a.results_read() < total) {
    // Taken before the read moves the count on: it is the index of the chunk's first result, and
    // done + k below depends on that.
    const std::uint64_t done = a.results_read();
    va.resize(chunk);
    vb.resize(chunk);
    if (!a.read_results(va, error) || !b.read_results(vb, error)) return refuse(error);
    for (std::size_t k = 0; k < va.size(); ++k) {
      if (va[k] == vb[k]) continue;
      // Only unequal bit patterns get this far, so true here means that the two differ as NaN
      // encodings and not in value.
      const bool payload_only = tgammaf_tools::same_binary32(va[k], vb[k]);
      ++(payload_only ? payload_differences : value_differences);
      if (shown++ < shown_differences) {
        const std::uint64_t i = done + k;
        // Results for one input lie side by side, one per direction. With from 0x10, stride 2 and
        // 3 directions, result 7 belongs to input number 7 / 3 = 2, which is 0x14, and to
        // direction 7 % 3 = 1, the second in the list.
        const auto x = static_cast<std::uint32_t>(h.from + i / directions * h.stride);
        std::printf("%s 0x%08x (%s): 0x%08x against 0x%08x%s\n",
                    tgammaf_tools::direction_name(h.directions[static_cast<std::size_t>(i % directions)]), x,
                    hexfloat(x).c_str(), va[k], vb[k], payload_only ? " (NaN payload only)" : "");
      }
    }
  }
  // A failure here withholds the summary and the verdict, although differences may already have
  // been printed.
  if (!a.check_end(error) || !b.check_end(error)) return refuse(error);
  if (shown > shown_differences) std::printf("  ... %d more\n", shown - shown_differences);
  std::printf("%" PRIu64 " of %" PRIu64 " results differ in value, %" PRIu64 " in their NaN payload only (inputs %s)\n",
              value_differences, total, payload_differences, describe(h).c_str());
  // A difference in NaN payload alone is enough to fail the comparison; it is counted apart only
  // for the report.
  const bool same = value_differences == 0 && payload_differences == 0;
  std::printf("%s\n", same ? "verdict: the dumps agree" : "verdict: the dumps DIFFER");
  return finish(same ? exit_holds : exit_mismatch);
}

int compare_digests(input_stream& a_in, input_stream& b_in) {
  digest_map a, b;
  std::string error;
  if (!parse_digest(a_in, a, error) || !parse_digest(b_in, b, error)) return refuse(error);
  const std::string& a_path = a_in.name();
  const std::string& b_path = b_in.name();
  std::uint64_t inputs = 0, value_blocks = 0, payload_blocks = 0, count_blocks = 0, missing_blocks = 0;
  int shown = 0;
  // Counts each differing block but prints only the first 20, so 25 of them give 20 lines and then
  // "... 5 more block(s)".
  auto show = [&](const digest_key& key, const char* what) {
    if (shown++ >= shown_differences) return;
    // A block covers the 65536 inputs that share their upper 16 bits: block 3f80 is rerun from
    // 3f800000 to 3f80ffff.
    const std::uint64_t first = key.second << 16;
    std::printf("%s block %04" PRIx64 ": %s (rerun: --directions %s --from %08" PRIx64 " --to %08" PRIx64 ")\n",
                tgammaf_tools::direction_name(key.first), key.second, what, tgammaf_tools::direction_name(key.first),
                first, first + 0xffff);
  };
  for (const auto& [key, da] : a) {
    const auto found = b.find(key);
    if (found == b.end()) {
      ++missing_blocks;
      // The temporary string lives until the call returns, so the pointer is good for as long as
      // show uses it.
      show(key, ("only in " + a_path).c_str());
      continue;
    }
    const block_digest& db = found->second;
    inputs += da.count;
    // The order of these tests matters, as a block is filed under the first that fails. Digests
    // over different numbers of inputs say nothing about values, so the count comes first; exact
    // is consulted only once canonical agrees, which leaves NaN payloads as the difference.
    if (da.count != db.count) {
      ++count_blocks;
      show(key, "different counts of inputs");
    } else if (da.canonical != db.canonical) {
      ++value_blocks;
      show(key, "results differ in value");
    } else if (da.exact != db.exact) {
      ++payload_blocks;
      show(key, "results differ in NaN payloads only");
    }
  }
  // Common blocks were settled in the first pass, so this one looks only for keys that a lacks,
  // and no block is counted twice.
  for (const auto& [key, db] : b) {
    if (a.find(key) == a.end()) {
      ++missing_blocks;
      show(key, ("only in " + b_path).c_str());
    }
  }
  if (shown > shown_differences) std::printf("  ... %d more block(s)\n", shown - shown_differences);
  std::printf("%zu and %zu block digest(s), %" PRIu64 " input-directions in common blocks: %" PRIu64
              " block(s) differ in value, %" PRIu64 " in NaN payloads only, %" PRIu64
              " in their count of inputs, %" PRIu64 " are in one file only\n",
              a.size(), b.size(), inputs, value_blocks, payload_blocks, count_blocks, missing_blocks);
  const bool same = value_blocks == 0 && payload_blocks == 0 && count_blocks == 0 && missing_blocks == 0;
  std::printf("%s\n", same ? "verdict: the digests agree" : "verdict: the digests DIFFER");
  return finish(same ? exit_holds : exit_mismatch);
}

// The value neither also stands for failure: kind_of sets error whenever it returns it.
enum class file_kind { digest, dump, neither };

// Decided from the first line, which is then handed back to the stream: a pipe is read once.
file_kind kind_of(input_stream& in, std::string& error) {
  std::string first;
  switch (in.read_line(first, 128)) {
    case line_status::line: break;
    case line_status::end: error = in.name() + " is empty"; return file_kind::neither;
    case line_status::failed: error = "cannot read " + in.name() + ": " + in.failure(); return file_kind::neither;
    case line_status::too_long:
    // Whatever was read of an overlong or unterminated line is dropped, so a heading without its
    // newline is not accepted as one.
    case line_status::unterminated: first.clear(); break;
  }
  const file_kind kind = first == digest_heading ? file_kind::digest
                         : first == dump_magic   ? file_kind::dump
                                                 : file_kind::neither;
  if (kind == file_kind::neither) {
    error = in.name() +
            " is neither a dump nor a digest file of tgammaf-verify (a dump written before dumps had a "
            "header cannot be read: make it again)";
  } else {
    // Needed because the parsers expect the whole file: parse_dump_header, for one, takes the
    // magic line as the first of its five.
    in.unread_line(first);
  }
  return kind;
}

}  // namespace

int compare_files(const std::string& a_path, const std::string& b_path) {
  std::string error;
  std::optional<input_stream> a = input_stream::open(a_path, "", error);
  if (!a) return refuse(error);
  std::optional<input_stream> b = input_stream::open(b_path, "", error);
  if (!b) return refuse(error);
  // Has to come before kind_of, whose first read would already take bytes that the other stream
  // needs.
  if (a->same_pipe_as(*b)) return refuse(a_path + " and " + b_path + " are one pipe: it cannot be read twice");
  const file_kind kind_a = kind_of(*a, error);
  if (kind_a == file_kind::neither) return refuse(error);
  const file_kind kind_b = kind_of(*b, error);
  if (kind_b == file_kind::neither) return refuse(error);
  if (kind_a != kind_b) {
    const bool digest_a = kind_a == file_kind::digest;
    // The conditionals name the digest file first, whichever argument it was.
    return refuse((digest_a ? a_path : b_path) + " is a digest file and " + (digest_a ? b_path : a_path) +
                  " is a dump");
  }
  return kind_a == file_kind::digest ? compare_digests(*a, *b) : compare_dumps(*a, *b);
}

}  // namespace tgammaf_verify
