// SPDX-License-Identifier: MIT
// The SIGILL handler of the PowerPC test support: an ISA 3.0 mffs form gives the FPSCR
// image as plain mffs would, its word is then plain mffs in memory but not on disk, and
// threads that trap at a fresh site at once all get their own FPSCR.
#include <fenv.h>
#include <gtest/gtest.h>
#include <link.h>
#include <signal.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "mffs_forms.h"

namespace tgammaf_tests {
namespace {

using tgammaf_powerpc::equivalent_plain_mffs;

constexpr std::uint32_t mffsl_f0 = 0xfc18048eu;

// The FPSCR image read by the plain instruction, which every model executes.
__attribute__((noinline)) std::uint64_t fpscr_by_plain_mffs() {
  double d;
  __asm__ volatile("mffs 0\n\tstfd 0,%0" : "=m"(d) : : "fr0");
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// A site of its own per instantiation: mffsl f0, given as a word so that no ISA 3.0
// assembler option is needed.
template <int site>
__attribute__((noinline)) std::uint64_t fpscr_by_mffsl() {
  double d;
  __asm__ volatile(".long 0xfc18048e  # site %1\n\tstfd 0,%0" : "=m"(d) : "i"(site) : "fr0");
  std::uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}

// The instruction word of the site in fn, as it is in memory now.
const std::uint32_t* find_site(std::uint64_t (*fn)()) {
  const auto* code = reinterpret_cast<const std::uint32_t*>(fn);
  for (int i = 0; i < 64; ++i) {
    if (code[i] == mffsl_f0 || code[i] == equivalent_plain_mffs(mffsl_f0)) return code + i;
  }
  return nullptr;
}

// The word at `address` in the file the program was loaded from.
struct file_word_query {
  std::uintptr_t address;
  long offset = -1;
};

int find_file_offset(dl_phdr_info* info, std::size_t, void* data) {
  auto* q = static_cast<file_word_query*>(data);
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') return 0;  // the program only
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    const std::uintptr_t start = info->dlpi_addr + ph.p_vaddr;
    if (ph.p_type == PT_LOAD && q->address >= start && q->address < start + ph.p_filesz) {
      q->offset = static_cast<long>(q->address - start + ph.p_offset);
      return 1;
    }
  }
  return 0;
}

bool word_on_disk(const std::uint32_t* site, std::uint32_t& word) {
  file_word_query q{reinterpret_cast<std::uintptr_t>(site)};
  dl_iterate_phdr(find_file_offset, &q);
  std::FILE* f = std::fopen("/proc/self/exe", "rb");
  if (f == nullptr || q.offset < 0) return false;
  const bool ok = std::fseek(f, q.offset, SEEK_SET) == 0 && std::fread(&word, sizeof word, 1, f) == 1;
  std::fclose(f);
  return ok;
}

// The FPSCR image without the bits that reading it may itself change (FX, FEX, VX...
// stay as they are; only the rounding field and the flags are asked for here).
constexpr std::uint64_t fpscr_rounding_and_flags = 0xfe000003u;

TEST(MffsEmulation, GivesTheFpscrAndLeavesPlainMffsInMemoryOnly) {
  const std::uint32_t* site = find_site(fpscr_by_mffsl<0>);
  ASSERT_NE(site, nullptr);
  ASSERT_EQ(*site, mffsl_f0) << std::hex << *site;
  const int saved = fegetround();
  for (int mode : {FE_UPWARD, FE_TOWARDZERO}) {
    fesetround(mode);
    feclearexcept(FE_ALL_EXCEPT);
    feraiseexcept(FE_DIVBYZERO);
    const std::uint64_t want = fpscr_by_plain_mffs() & fpscr_rounding_and_flags;
    EXPECT_EQ(fpscr_by_mffsl<0>() & fpscr_rounding_and_flags, want) << std::hex << want;
  }
  feclearexcept(FE_ALL_EXCEPT);
  fesetround(saved);
  EXPECT_EQ(*site, 0xfc00048eu) << "mffs f0 expected in memory, found 0x" << std::hex << *site;
  std::uint32_t on_disk = 0;
  ASSERT_TRUE(word_on_disk(site, on_disk));
  EXPECT_EQ(on_disk, mffsl_f0) << std::hex << on_disk;
}

template <int site>
void all_threads_trap_at_once() {
  constexpr std::size_t thread_count = 8;
  constexpr int modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};
  std::atomic<std::size_t> waiting{thread_count};
  std::vector<std::uint64_t> got(thread_count), want(thread_count);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < thread_count; ++t) {
    threads.emplace_back([&, t] {
      fesetround(modes[t % 4]);
      want[t] = fpscr_by_plain_mffs() & fpscr_rounding_and_flags;
      waiting.fetch_sub(1);
      while (waiting.load() != 0) {
      }
      got[t] = fpscr_by_mffsl<site>() & fpscr_rounding_and_flags;
    });
  }
  for (std::thread& t : threads) t.join();
  for (std::size_t t = 0; t < thread_count; ++t) EXPECT_EQ(got[t], want[t]) << "thread " << t << ", site " << site;
  EXPECT_EQ(*find_site(fpscr_by_mffsl<site>), 0xfc00048eu);
}

TEST(MffsEmulation, ThreadsTrappingAtAFreshSiteAtOnceEachGetTheirOwnFpscr) {
  all_threads_trap_at_once<1>();
  all_threads_trap_at_once<2>();
  all_threads_trap_at_once<3>();
  all_threads_trap_at_once<4>();
}

TEST(MffsEmulationDeathTest, AnyOtherIllegalInstructionStillEndsTheProcess) {
  ::testing::FLAGS_gtest_death_test_style = "fast";  // a re-exec would need binfmt for qemu
  EXPECT_EXIT(__asm__ volatile(".long 0"), ::testing::KilledBySignal(SIGILL), "");
}

}  // namespace
}  // namespace tgammaf_tests
