// SPDX-License-Identifier: MIT
// The default thread count, against kernels played by an interposed sched_getaffinity:
// one whose mask is wider than cpu_set_t refuses smaller masks with EINVAL until the
// mask is large enough, and any other refusal falls back on the machine's count.
#include "sweep/available_cpus.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <thread>
#include <vector>

namespace {

// The kernel a case plays: how many CPUs its masks hold, which of them the process may
// run on, and the error it gives for a mask it takes.
struct played_kernel {
  std::size_t mask_cpus;
  std::vector<std::size_t> allowed;
  int error;
};

const played_kernel* playing = nullptr;
int calls = 0;

}  // namespace

// Binds this program's calls, the verifier's among them; the C library's own callers
// reach the kernel by themselves.
extern "C" int sched_getaffinity(pid_t pid, std::size_t size, cpu_set_t* set) {
  if (playing == nullptr) {
    using real_function = int (*)(pid_t, std::size_t, cpu_set_t*);
    static const auto real = reinterpret_cast<real_function>(dlsym(RTLD_NEXT, "sched_getaffinity"));
    return real(pid, size, set);
  }
  ++calls;
  // As Linux: a mask smaller than its own, or not a whole number of longs, is refused.
  if (size * 8 < playing->mask_cpus || size % sizeof(long) != 0) {
    errno = EINVAL;
    return -1;
  }
  if (playing->error != 0) {
    errno = playing->error;
    return -1;
  }
  CPU_ZERO_S(size, set);
  for (std::size_t cpu : playing->allowed) CPU_SET_S(cpu, size, set);
  return 0;
}

namespace tgammaf_tests {
namespace {

// count CPUs spread over a mask of mask_cpus, from its last one down.
std::vector<std::size_t> spread(std::size_t count, std::size_t mask_cpus) {
  std::vector<std::size_t> cpus;
  for (std::size_t k = 0; k < count; ++k) cpus.push_back(mask_cpus - 1 - k * (mask_cpus / count));
  return cpus;
}

TEST(AvailableCpus, CountsTheAffinityMaskOfAnyWidth) {
  // The machine's count is the fallback: every case that must not fall back allows one
  // CPU more than it, so that a fallback is never taken for the answer.
  const unsigned machine = std::max(1u, std::thread::hardware_concurrency());
  const std::size_t more = machine + 1;
  struct affinity_case {
    const char* what;
    played_kernel kernel;
    unsigned want;
  };
  const affinity_case cases[] = {
      {"a mask that cpu_set_t holds", {CPU_SETSIZE, spread(more, CPU_SETSIZE), 0}, machine + 1},
      {"a mask of 4096 CPUs", {4096, spread(more, 4096), 0}, machine + 1},
      {"a mask of 2^20 CPUs", {std::size_t{1} << 20, spread(more, std::size_t{1} << 20), 0}, machine + 1},
      {"a mask wider than any tried", {std::size_t{1} << 21, {0}, 0}, machine},
      {"an empty mask", {CPU_SETSIZE, {}, 0}, 1},
      {"a refusal other than EINVAL", {CPU_SETSIZE, {0}, EPERM}, machine},
      {"a refusal other than EINVAL, for a wide mask", {4096, {0}, ESRCH}, machine},
  };
  for (const affinity_case& c : cases) {
    playing = &c.kernel;
    const unsigned got = tgammaf_verify::available_cpus();
    playing = nullptr;
    EXPECT_EQ(got, c.want) << c.what;
  }
}

TEST(AvailableCpus, StopsAtTheFirstRefusalOtherThanEinval) {
  const played_kernel refusing{CPU_SETSIZE, {0}, EPERM};
  calls = 0;
  playing = &refusing;
  tgammaf_verify::available_cpus();
  playing = nullptr;
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tgammaf_tests
