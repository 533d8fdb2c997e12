// Comparing dumps result by result and digest files block by block.
#include "files/compare_command.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>

#include "binary32_rounding.h"
#include "files/checked_output.h"
#include "exit_status.h"
#include "files/result_digest.h"

namespace tgammaf_verify {
namespace {

// Compares two files given by path, either as bare sequences of 4-byte results or as digest files.
// compare_files looks at the first bytes of each to choose the comparison, which then opens both
// paths again from the start, so a path has to give the same content each time it is opened.
// Differences are counted in full but listed only up to this limit. A completed comparison ends in
// finish, which lets a failed standard output override the verdict.
constexpr int shown_differences = 20;

bool first_bytes(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", path.c_str());
    return false;
  }
  char buffer[32] = {};
  in.read(buffer, sizeof buffer);
  // A file shorter than the buffer makes read fail, yet gcount still tells what arrived: 5 bytes
  // give a 5-byte string, and an empty file an empty one, both with true returned.
  bytes.assign(buffer, static_cast<std::size_t>(in.gcount()));
  return true;
}

int finish(int status) { return standard_output_intact() ? status : exit_trouble; }

// Finds the size by seeking to the end, so the file must be seekable, and goes back to the start,
// where the reading loop expects to begin.
std::uint64_t file_size(std::ifstream& in) {
  in.seekg(0, std::ios::end);
  const auto size = static_cast<std::uint64_t>(in.tellg());
  in.seekg(0, std::ios::beg);
  return size;
}

int compare_dumps(const std::string& a_path, const std::string& b_path) {
  std::ifstream a(a_path, std::ios::binary), b(b_path, std::ios::binary);
  if (!a || !b) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", (!a ? a_path : b_path).c_str());
    return exit_trouble;
  }
  const std::uint64_t size_a = file_size(a), size_b = file_size(b);
  // Counts the whole results present in both files: sizes of 10 and 8 bytes give 8 / 4 = 2.
  const std::uint64_t common = std::min(size_a, size_b) / 4;
  std::uint64_t value_differences = 0, payload_differences = 0;
  int shown = 0;
  for (std::uint64_t i = 0; i < common; ++i) {
    unsigned char ra[4], rb[4];
    if (!a.read(reinterpret_cast<char*>(ra), 4) || !b.read(reinterpret_cast<char*>(rb), 4)) {
      std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", (!a ? a_path : b_path).c_str());
      return exit_trouble;
    }
    // Puts the value together from big-endian bytes whatever the host's order: 3f 80 00 00 becomes
    // 0x3f800000. The bytes are widened first because a shift by 24 in plain int could reach the
    // sign bit.
    const std::uint32_t va = std::uint32_t{ra[0]} << 24 | std::uint32_t{ra[1]} << 16 | std::uint32_t{ra[2]} << 8 | ra[3];
    const std::uint32_t vb = std::uint32_t{rb[0]} << 24 | std::uint32_t{rb[1]} << 16 | std::uint32_t{rb[2]} << 8 | rb[3];
    if (va == vb) continue;
    // The bits are known to differ here, so true leaves only the NaN payload as the difference.
    const bool payload_only = tgammaf_tools::same_binary32(va, vb);
    ++(payload_only ? payload_differences : value_differences);
    if (shown++ < shown_differences) {
      std::printf("result %" PRIu64 " (byte offset %" PRIu64 "): 0x%08x against 0x%08x%s\n", i, i * 4, va, vb,
                  payload_only ? " (NaN payload only)" : "");
    }
  }
  // Bytes past the last common whole result are never compared, so they must count against
  // agreement by themselves. That includes a tail of one to three bytes in files of equal size.
  const bool length_mismatch = size_a != size_b || size_a % 4 != 0;
  if (length_mismatch) {
    std::printf("the dumps differ in length: %s has %" PRIu64 " bytes, %s has %" PRIu64 "\n", a_path.c_str(), size_a,
                b_path.c_str(), size_b);
  }
  std::printf("%" PRIu64 " of %" PRIu64 " results differ in value, %" PRIu64 " in their NaN payload only\n",
              value_differences, common, payload_differences);
  const bool same = !length_mismatch && value_differences == 0 && payload_differences == 0;
  std::printf("%s\n", same ? "verdict: the dumps agree" : "verdict: the dumps DIFFER");
  return finish(same ? exit_holds : exit_mismatch);
}

int compare_digests(const std::string& a_path, const std::string& b_path) {
  digest_map a, b;
  if (!read_digest_file(a_path, a) || !read_digest_file(b_path, b)) return exit_trouble;
  std::uint64_t inputs = 0, value_blocks = 0, payload_blocks = 0, count_blocks = 0, missing_blocks = 0;
  int shown = 0;
  // Called once for each differing block, and counts those it does not print, which the "more"
  // line below needs: 23 blocks give 20 lines and "... 3 more block(s)".
  auto show = [&](const digest_key& key, const char* what) {
    if (shown++ >= shown_differences) return;
    // The block number is the upper half of the input's bits, so block 0001 spans 00010000 to
    // 0001ffff.
    const std::uint64_t first = key.second << 16;
    std::printf("%s block %04" PRIx64 ": %s (rerun: --directions %s --from %08" PRIx64 " --to %08" PRIx64 ")\n",
                tgammaf_tools::direction_name(key.first), key.second, what,
                tgammaf_tools::direction_name(key.first), first, first + 0xffff);
  };
  for (const auto& [key, da] : a) {
    const auto found = b.find(key);
    if (found == b.end()) {
      ++missing_blocks;
      show(key, ("only in " + a_path).c_str());
      continue;
    }
    const block_digest& db = found->second;
    // Adds the first file's count even if the second file's count for the block differs.
    inputs += da.count;
    // Each common block lands in one class at most. Unequal counts are tested first, since digests
    // over different inputs cannot be set against each other; a mismatch in exact alone then means
    // NaN payloads.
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
  // Finds only the blocks that the first pass could not meet, those missing from a.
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
  // A block present in one file only is a mismatch too, so a digest of part of the range does not
  // agree with one of the whole.
  const bool same = value_blocks == 0 && payload_blocks == 0 && count_blocks == 0 && missing_blocks == 0;
  std::printf("%s\n", same ? "verdict: the digests agree" : "verdict: the digests DIFFER");
  return finish(same ? exit_holds : exit_mismatch);
}

}  // namespace

int compare_files(const std::string& a, const std::string& b) {
  std::string head_a, head_b;
  if (!first_bytes(a, head_a) || !first_bytes(b, head_b)) return exit_trouble;
  const bool digest_a = looks_like_a_digest_file(head_a);
  const bool digest_b = looks_like_a_digest_file(head_b);
  // Only digest files are recognised by their content. Two files that are both something else go
  // on to be compared as dumps.
  if (digest_a != digest_b) {
    std::fprintf(stderr, "tgammaf-verify: %s is a digest file and %s is not\n", (digest_a ? a : b).c_str(),
                 (digest_a ? b : a).c_str());
    return exit_trouble;
  }
  return digest_a ? compare_digests(a, b) : compare_dumps(a, b);
}

}  // namespace tgammaf_verify
