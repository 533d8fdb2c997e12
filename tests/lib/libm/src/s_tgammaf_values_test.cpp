// SPDX-License-Identifier: MIT
// tgammaf against the platform's tgamma: values, flags, threads and which definition binds.
#include <dlfcn.h>
#include <fenv.h>
#include <gtest/gtest.h>
#include <math.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "binary32_rounding.h"
#include "fp_flags.h"
#include "opaque_calls.h"
#include "rounding_direction.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::all_rounding_directions;
using tgammaf_tools::binary32_from_bits;
using tgammaf_tools::bits_of;
using tgammaf_tools::flag_names;
using tgammaf_tools::rounding_direction;
using tgammaf_tools::same_binary32;
using tgammaf_tools::scoped_rounding;

// Checks tgammaf by observing its result bits and flags and comparing them with answers found in
// other ways: a table of fixed bit patterns, the platform's tgamma rounded in software to
// binary32, and factorials from integer arithmetic. The reference and the observed call have to
// run in the same rounding direction, since both read it from the thread. Two further tests run
// one thread per direction at the same time and ask the dynamic linker which tgammaf the process
// is bound to.
constexpr unsigned UI = tgammaf_tools::flag_underflow | tgammaf_tools::flag_inexact;
constexpr unsigned OI = tgammaf_tools::flag_overflow | tgammaf_tools::flag_inexact;

// What tgammaf must produce: the reference rounding of what tgamma returns in the same
// direction, with tgamma's own flags and the conversion's.
tgammaf_tools::binary32_result expected_from_platform_tgamma(std::uint32_t x_bits) {
  // Without this, flags left by earlier arithmetic would be counted as tgamma's. They are read
  // back right after the call, before the software rounding can raise others.
  feclearexcept(FE_ALL_EXCEPT);
  const double y = call_platform_tgamma(static_cast<double>(binary32_from_bits(x_bits)));
  const unsigned tgamma_flags = tgammaf_tools::raised_flags();
  const int mode = fegetround();
  // Maps the thread's fenv mode back to the enum that the software rounding takes; a mode matching
  // no entry is treated as to nearest.
  rounding_direction direction = rounding_direction::to_nearest;
  for (rounding_direction d : all_rounding_directions) {
    if (tgammaf_tools::fenv_rounding_mode(d) == mode) direction = d;
  }
  tgammaf_tools::binary32_result r =
      tgammaf_tools::round_binary64_to_binary32(bits_of(y), direction, tgammaf_tools::platform_tininess());
  // For x = 36 tgamma is finite in binary64, about 1.03e40, so overflow comes from the conversion.
  // For a pole the conversion is exact and a flag can come from tgamma alone.
  r.flags |= tgamma_flags;
  return r;
}

struct value_case {
  const char* what;
  std::uint32_t x;
  std::uint32_t nearest;      // expected result bits under round-to-nearest
  // Zero for poles and infinities too: narrowing an infinity or a quiet NaN is exact, whatever
  // tgamma itself raised.
  unsigned conversion_flags;  // flags that rounding to binary32 adds, to nearest
};

constexpr value_case value_cases[] = {
    {"1", 0x3f800000, 0x3f800000, 0},
    {"2", 0x40000000, 0x3f800000, 0},
    {"3", 0x40400000, 0x40000000, 0},
    {"5", 0x40a00000, 0x41c00000, 0},
    {"0.5: sqrt(pi)", 0x3f000000, 0x3fe2dfc5, tgammaf_tools::flag_inexact},
    {"35: 34! ~ 2.95e38", 0x420c0000, 0x7f5e1bc5, tgammaf_tools::flag_inexact},
    {"36: beyond binary32", 0x42100000, 0x7f800000, OI},
    {"2^-149: Gamma ~ 7.1e44", 0x00000001, 0x7f800000, OI},
    {"-2^-149", 0x80000001, 0xff800000, OI},
    {"2^-126: 2^126", 0x00800000, 0x7e800000, 0},
    {"-34.5: negative subnormal", 0xc20a0000, 0x8013a7e5, UI},
    {"-38.5: -2^-149", 0xc21a0000, 0x80000001, UI},
    {"-39.5: +0", 0xc21e0000, 0x00000000, UI},
    {"-40.5: -0", 0xc2220000, 0x80000000, UI},
    {"+0: pole", 0x00000000, 0x7f800000, 0},
    {"-0: pole", 0x80000000, 0xff800000, 0},
    {"-1: pole", 0xbf800000, 0x7fc00000, 0},
    {"+inf", 0x7f800000, 0x7f800000, 0},
    {"-inf", 0xff800000, 0x7fc00000, 0},
    {"NaN", 0x7fc00000, 0x7fc00000, 0},
    {"NaN with payload", 0xffd00000, 0x7fc00000, 0},
};

TEST(Values, NearestResultsOfTheEdgeCases) {
  for (const value_case& c : value_cases) {
    SCOPED_TRACE(c.what);
    const observed_call got = observe_tgammaf(c.x);
    EXPECT_TRUE(same_binary32(got.result_bits, c.nearest))
        << "got 0x" << std::hex << got.result_bits << ", want 0x" << c.nearest;
    // The conversion's own flags are there; tgamma may add its own (inexact, mostly).
    EXPECT_EQ(got.flags & c.conversion_flags, c.conversion_flags) << flag_names(got.flags);
  }
}

TEST(Values, EveryDirectionGivesTheRoundingOfTgammaWithItsFlags) {
  for (rounding_direction direction : all_rounding_directions) {
    // Set outside the inner loop so that the reference and the observed call share one direction;
    // observe_tgammaf clears the flags that the reference left.
    scoped_rounding in(direction);
    for (const value_case& c : value_cases) {
      SCOPED_TRACE(::testing::Message() << c.what << " rounding " << tgammaf_tools::direction_name(direction));
      const tgammaf_tools::binary32_result want = expected_from_platform_tgamma(c.x);
      const observed_call got = observe_tgammaf(c.x);
      EXPECT_TRUE(same_binary32(got.result_bits, want.bits))
          << "got 0x" << std::hex << got.result_bits << ", want 0x" << want.bits;
      EXPECT_EQ(flag_names(got.flags), flag_names(want.flags));
    }
  }
}

// 35! is about 1.03e40, past the largest finite binary32 of about 3.4e38. Directions that round a
// positive value downwards stop at 0x7f7fffff, yet overflow is still raised.
TEST(Values, ThirtySixOverflowsToTheLargestFiniteTowardZeroAndDown) {
  const struct {
    rounding_direction direction;
    std::uint32_t want;
  } cases[] = {{rounding_direction::to_nearest, 0x7f800000},
               {rounding_direction::upward, 0x7f800000},
               {rounding_direction::toward_zero, 0x7f7fffff},
               {rounding_direction::downward, 0x7f7fffff}};
  for (const auto& c : cases) {
    scoped_rounding in(c.direction);
    const observed_call got = observe_tgammaf(0x42100000);
    EXPECT_EQ(got.result_bits, c.want) << tgammaf_tools::direction_name(c.direction);
    EXPECT_EQ(got.flags & OI, OI) << flag_names(got.flags);
  }
}

// (n-1)! rounded to the nearest binary32 value, from the exact integer (34! < 2^128),
// kept in 32-bit limbs, least significant first, so that 32-bit targets need no __int128.
std::uint32_t nearest_binary32_factorial(int n) {
  // Starts at 1, so n = 1 and n = 2 both give 1. n must not exceed 35: 35! needs more than 128
  // bits and the carry out of the last limb is dropped.
  std::uint32_t limb[4] = {1, 0, 0, 0};
  for (int k = 2; k < n; ++k) {
    std::uint64_t carry = 0;
    for (std::uint32_t& l : limb) {
      const std::uint64_t product = std::uint64_t{l} * static_cast<std::uint32_t>(k) + carry;
      l = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
  }
  const auto bit = [&](int i) { return (limb[i / 32] >> (i % 32)) & 1u; };
  // Ends because the product is at least 1, so some bit is set.
  int top = 127;
  while (bit(top) == 0) --top;
  std::uint32_t kept = 0;
  for (int i = top; i > top - 24 && i >= 0; --i) kept = (kept << 1) | bit(i);
  // Short values are moved up until the leading one is at bit 23. For n = 5 the product is 24,
  // binary 11000: top is 4, kept is 24, and the shift by 19 gives 0xc00000.
  if (top < 24) kept <<= 23 - top;
  // The first bit dropped; negative when all bits were kept, and then nothing below rounds or
  // indexes a limb.
  const int half_bit = top - 24;
  bool above_half = false;
  for (int i = half_bit - 1; i >= 0; --i) above_half = above_half || bit(i) != 0;
  // Ties go to even: exactly half rounds up only if the last kept bit is odd.
  if (half_bit >= 0 && bit(half_bit) != 0 && (above_half || (kept & 1u) != 0)) ++kept;
  int exponent = top;
  // Rounding up 24 ones carries into a 25th bit, so the significand is halved and the exponent
  // raised.
  if (kept == (1u << 24)) {
    kept >>= 1;
    ++exponent;
  }
  // The mask removes the leading one, which the format implies. For 24 the exponent field is 4 +
  // 127 = 131, giving 0x41c00000.
  return (static_cast<std::uint32_t>(exponent + 127) << 23) | (kept & 0x7fffffu);
}

// The bits are checked against integer arithmetic, independent of tgamma, which supplies just the
// expected flags. 13! is 6081075 * 2^10 and fits 24 bits; 14! is 42567525 * 2^11 and does not.
TEST(Values, IntegersGiveTheFactorialExactlyUpTo14AndRoundedUpTo35) {
  for (int n = 1; n <= 35; ++n) {
    SCOPED_TRACE(n);
    const std::uint32_t x = bits_of(static_cast<float>(n));
    const tgammaf_tools::binary32_result want = expected_from_platform_tgamma(x);
    const observed_call got = observe_tgammaf(x);
    EXPECT_EQ(got.result_bits, nearest_binary32_factorial(n)) << std::hex << got.result_bits;
    // Up to 13! the value is exact in binary32, so the conversion adds no flag to tgamma's.
    EXPECT_EQ(flag_names(got.flags), flag_names(want.flags));
  }
}

// Bit patterns spread over the whole binary32 range, NaNs and infinities included.
std::vector<std::uint32_t> spread_inputs(std::uint32_t count) {
  std::vector<std::uint32_t> inputs;
  // count must not be zero. For 20000 the stride is 214748, a multiple of 4, so adding the low
  // byte of i is what varies the last two bits; the largest sum still fits 32 bits.
  const std::uint32_t stride = 0xffffffffu / count;
  for (std::uint32_t i = 0; i < count; ++i) inputs.push_back(i * stride + (i & 0xffu));
  return inputs;
}

TEST(Threads, EachThreadRoundsInItsOwnDirection) {
  const std::vector<std::uint32_t> inputs = spread_inputs(20000);
  // The reference is taken on one thread, a direction at a time, before the others start.
  std::vector<std::vector<std::uint32_t>> want(all_rounding_directions.size());
  for (std::size_t d = 0; d < all_rounding_directions.size(); ++d) {
    scoped_rounding in(all_rounding_directions[d]);
    for (std::uint32_t x : inputs) want[d].push_back(bits_of(call_tgammaf(binary32_from_bits(x))));
  }

  std::atomic<int> ready{0};
  // Sized before the threads start, so that each appends to its own element and no lock is needed.
  std::vector<std::vector<std::uint32_t>> got(all_rounding_directions.size());
  std::vector<std::thread> threads;
  for (std::size_t d = 0; d < all_rounding_directions.size(); ++d) {
    // d is captured by value because the loop goes on changing it; the rest is by reference and
    // outlives the threads, which are joined below.
    threads.emplace_back([&, d] {
      scoped_rounding in(all_rounding_directions[d]);
      // Counted after the direction is set: the wait that follows holds every thread until all
      // directions are in force, so the calls can overlap.
      ready.fetch_add(1);
      while (ready.load() < static_cast<int>(all_rounding_directions.size())) std::this_thread::yield();
      for (std::uint32_t x : inputs) got[d].push_back(bits_of(call_tgammaf(binary32_from_bits(x))));
    });
  }
  for (std::thread& t : threads) t.join();

  for (std::size_t d = 0; d < all_rounding_directions.size(); ++d) {
    std::size_t mismatches = 0;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      if (!same_binary32(got[d][i], want[d][i])) ++mismatches;
    }
    EXPECT_EQ(mismatches, 0u) << tgammaf_tools::direction_name(all_rounding_directions[d]);
  }
  // The directions really do disagree somewhere, or the test would prove nothing.
  EXPECT_NE(want[1], want[2]);
}

TEST(Binding, TheProgramCallsThisLibrarysTgammaf) {
  // The default search order yields the first definition, the one that an ordinary call from the
  // program reaches.
  void* bound = dlsym(RTLD_DEFAULT, "tgammaf");
  ASSERT_NE(bound, nullptr);
  Dl_info info{};
  ASSERT_NE(dladdr(bound, &info), 0);
  EXPECT_NE(std::strstr(info.dli_fname, "libtgammaf.so"), nullptr) << info.dli_fname;

  // RTLD_NOLOAD gives a handle only if libm is already in the process, so the check does not alter
  // what is loaded. The handle still counts as a reference, which dlclose gives back.
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_NOLOAD);
  ASSERT_NE(libm, nullptr);
  void* platform = dlsym(libm, "tgammaf");
  EXPECT_NE(platform, nullptr);
  EXPECT_NE(platform, bound);
  dlclose(libm);
}

}  // namespace
}  // namespace tgammaf_tests
