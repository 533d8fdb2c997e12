// Digest files: writing and reading them.
#include "files/result_digest.h"

#include <cinttypes>
#include <cstdio>
#include <fstream>

#include "sweep/sweep_driver.h"

namespace tgammaf_verify {
namespace {

constexpr char header[] = "# tgammaf-verify digest: direction block inputs exact_hash canonical_nan_hash";

}  // namespace

digest_table::digest_table(const std::string& path) {
  out_.open(path, "digest");
  if (out_.is_open()) digests_.assign(block_count * 4, block_digest{});
}

bool digest_table::write_and_finish() {
  if (!enabled()) return true;
  std::fprintf(out_.stream(), "%s\n", header);
  for (std::uint64_t block = 0; block < block_count; ++block) {
    for (auto d : tgammaf_tools::all_rounding_directions) {
      const block_digest& g = at(block, d);
      if (g.count == 0) continue;
      std::fprintf(out_.stream(), "%s %04" PRIx64 " %" PRIu64 " %016" PRIx64 " %016" PRIx64 "\n",
                   tgammaf_tools::direction_name(d), block, g.count, g.exact, g.canonical);
    }
  }
  return out_.finish();
}

bool looks_like_a_digest_file(const std::string& first_bytes) {
  return first_bytes.rfind("# tgammaf-verify digest", 0) == 0;
}

bool read_digest_file(const std::string& path, digest_map& digests) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    char name[16];
    std::uint64_t block = 0;
    block_digest g;
    char rest = 0;
    const int fields = std::sscanf(line.c_str(), "%15s %" SCNx64 " %" SCNu64 " %" SCNx64 " %" SCNx64 " %c", name,
                                   &block, &g.count, &g.exact, &g.canonical, &rest);
    const auto d = fields == 5 ? tgammaf_tools::parse_direction(name) : std::nullopt;
    if (!d || block >= block_count || g.count == 0 || g.count > block_patterns) {
      std::fprintf(stderr, "tgammaf-verify: %s:%d: malformed digest line\n", path.c_str(), number);
      return false;
    }
    if (!digests.emplace(digest_key{*d, block}, g).second) {
      std::fprintf(stderr, "tgammaf-verify: %s:%d: block %04" PRIx64 " %s appears twice\n", path.c_str(), number,
                   block, name);
      return false;
    }
  }
  if (in.bad()) {
    std::fprintf(stderr, "tgammaf-verify: cannot read %s\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace tgammaf_verify
