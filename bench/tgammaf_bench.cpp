// SPDX-License-Identifier: MIT
// Cost of tgammaf against the bare tgamma call, the same expression inline, and the
// platform libm's own tgammaf: latency (each input depends on the previous result) and
// reciprocal throughput, over random finite-range inputs and random bit patterns.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <math.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

// latency() wraps its index with & (input_count - 1), here & 0xfff, which equals a remainder only
// while this is a power of two.
constexpr std::size_t input_count = 4096;  // a power of two

std::uint32_t bits_of(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
std::uint64_t bits_of(double d) {
  std::uint64_t u;
  std::memcpy(&u, &d, 8);
  return u;
}

struct input_set {
  std::vector<float> binary32;
  std::vector<double> widened;
};

// Fixed seeds, one for each kind of input, give every benchmark in a run the same arguments, so
// their times can be compared.
input_set make_inputs(bool bit_patterns) {
  std::mt19937 random(bit_patterns ? 2 : 1);
  std::uniform_real_distribution<float> finite_range(-40.0f, 36.0f);
  input_set s;
  for (std::size_t i = 0; i < input_count; ++i) {
    float x;
    if (bit_patterns) {
      const std::uint32_t u = static_cast<std::uint32_t>(random());
      std::memcpy(&x, &u, 4);
    } else {
      x = finite_range(random);
    }
    // Both vectors grow together, so index i names the same argument in either. Widening here
    // keeps that conversion out of the timed loop of the bare tgamma call.
    s.binary32.push_back(x);
    s.widened.push_back(static_cast<double>(x));
  }
  return s;
}

const input_set finite_inputs = make_inputs(false);
const input_set pattern_inputs = make_inputs(true);
const input_set& inputs(const benchmark::State& state) { return state.range(0) == 0 ? finite_inputs : pattern_inputs; }

// Zero, but unknown to the compiler: ANDed with a result it makes the next index depend on it.
volatile std::uint32_t zero_mask_source = 0;

// Looking the symbol up in libm's own handle reaches libm's definition even when the name tgammaf
// is bound elsewhere in this program. The static initialiser does this once; the handle stays
// open, so the pointer stays valid.
float (*platform_tgammaf())(float) {
  static float (*f)(float) = [] {
    void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
    void* p = libm != nullptr ? dlsym(libm, "tgammaf") : nullptr;
    if (p == nullptr) std::abort();
    float (*fn)(float);
    std::memcpy(&fn, &p, sizeof fn);
    return fn;
  }();
  return f;
}

// noinline keeps a real call around the expression, so it is timed as a function like the others.
__attribute__((noinline)) float inline_expression(float x) {
  return static_cast<float>(tgamma(static_cast<double>(x)));
}

void set_counters(benchmark::State& state) {
  // The rate is calls times 1e-9 per second, and inverting it gives nanoseconds per call: an
  // iteration of 40.96 us gives 4.096e-6 / 4.096e-5 = 0.1, inverted 10 ns.
  state.counters["ns_per_call"] =
      benchmark::Counter(static_cast<double>(input_count) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetLabel(state.range(0) == 0 ? "finite range" : "bit patterns");
}

// x: the binary32 inputs, or their widenings for the bare tgamma call.
template <class T, class F>
void throughput(benchmark::State& state, const std::vector<T>& x, F f) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < input_count; ++i) benchmark::DoNotOptimize(f(x[i]));
  }
  set_counters(state);
}

template <class T, class F>
void latency(benchmark::State& state, const std::vector<T>& x, F f) {
  // One volatile read before the loop hides the value from the compiler without adding a load to
  // each timed call.
  const std::uint32_t zero = zero_mask_source;
  std::size_t index = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < input_count; ++i) {
      const T r = f(x[(i + index) & (input_count - 1)]);
      // The index stays 0, so the inputs are still read in order, but the next load must wait for
      // r. Cutting a binary64 pattern to its low 32 bits loses nothing that matters, since the
      // mask clears them all.
      index = static_cast<std::uint32_t>(bits_of(r)) & zero;
    }
  }
  benchmark::DoNotOptimize(index);
  set_counters(state);
}

const std::vector<float>& binary32(const benchmark::State& s) { return inputs(s).binary32; }
const std::vector<double>& widened(const benchmark::State& s) { return inputs(s).widened; }

void bare_tgamma_throughput(benchmark::State& s) {
  // The lambda's double parameter settles which overload of tgamma is called; the bare name could
  // not be deduced as F.
  throughput(s, widened(s), [](double x) { return tgamma(x); });
}
void bare_tgamma_latency(benchmark::State& s) {
  latency(s, widened(s), [](double x) { return tgamma(x); });
}
void tgammaf_throughput(benchmark::State& s) {
  throughput(s, binary32(s), [](float x) { return tgammaf(x); });
}
void tgammaf_latency(benchmark::State& s) {
  latency(s, binary32(s), [](float x) { return tgammaf(x); });
}
void inline_throughput(benchmark::State& s) { throughput(s, binary32(s), inline_expression); }
void inline_latency(benchmark::State& s) { latency(s, binary32(s), inline_expression); }
// platform_tgammaf() is evaluated as an argument, before the timed loop starts, so the symbol
// lookup is not measured.
void platform_throughput(benchmark::State& s) { throughput(s, binary32(s), platform_tgammaf()); }
void platform_latency(benchmark::State& s) { latency(s, binary32(s), platform_tgammaf()); }

#define TGAMMAF_BENCH(fn) BENCHMARK(fn)->Name(std::string(#fn) + "/" TGAMMAF_LINKAGE)->Arg(0)->Arg(1)
TGAMMAF_BENCH(bare_tgamma_throughput);
TGAMMAF_BENCH(tgammaf_throughput);
TGAMMAF_BENCH(inline_throughput);
TGAMMAF_BENCH(platform_throughput);
TGAMMAF_BENCH(bare_tgamma_latency);
TGAMMAF_BENCH(tgammaf_latency);
TGAMMAF_BENCH(inline_latency);
TGAMMAF_BENCH(platform_latency);

}  // namespace

BENCHMARK_MAIN();
