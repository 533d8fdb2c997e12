// SPDX-License-Identifier: MIT
// The threaded sweep: the inputs checked, cut into blocks of 2^16 consecutive bit
// patterns that worker threads take in increasing order, and the progress line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tgammaf_verify {

constexpr unsigned block_bits = 16;
constexpr std::uint64_t block_patterns = std::uint64_t{1} << block_bits;
constexpr std::uint64_t block_count = std::uint64_t{1} << (32 - block_bits);

// The inputs from, from + stride, ... up to to, numbered from 0.
class input_sequence {
 public:
  input_sequence(std::uint32_t from, std::uint32_t to, std::uint64_t stride)
      : from_(from), to_(to), stride_(stride), total_((std::uint64_t{to} - from) / stride + 1) {}
  std::uint64_t total() const { return total_; }
  std::uint32_t input(std::uint64_t index) const { return static_cast<std::uint32_t>(from_ + index * stride_); }
  std::uint32_t from() const { return from_; }
  std::uint32_t to() const { return to_; }
  std::uint64_t stride() const { return stride_; }
  // The indices of the inputs whose bit patterns lie in [lo, hi]: [first, end).
  void indices_within(std::uint64_t lo, std::uint64_t hi, std::uint64_t& first, std::uint64_t& end) const;

 private:
  std::uint32_t from_, to_;
  std::uint64_t stride_, total_;
};

// The inputs of one block, by index.
struct block_span {
  std::uint64_t block;  // bit patterns block << 16 .. (block << 16) + 0xffff
  std::uint64_t first_index, end_index;

  // A span holds at most one block's 2^16 inputs, so its size and the offsets in it fit
  // the size_t of any target, where the indices over the whole sweep need 64 bits.
  std::size_t size() const { return static_cast<std::size_t>(end_index - first_index); }
  std::size_t offset(std::uint64_t index) const { return static_cast<std::size_t>(index - first_index); }
};

// How long a sweep took: on the clock, and in processor time summed over the workers,
// which a machine shared with other work disturbs far less.
struct sweep_time {
  double wall_seconds = 0;
  double cpu_seconds = 0;
};

// The processor time the calling thread has used, in seconds.
double thread_cpu_seconds();

class sweep_driver {
 public:
  sweep_driver(const input_sequence& inputs, unsigned threads, std::size_t directions)
      : inputs_(inputs), threads_(threads), directions_(directions) {}

  // Runs body(worker, span) for every block that holds an input, on all workers, with a
  // progress line on stderr under the name `what`; returns the time it took.
  sweep_time run(const char* what, const std::function<void(unsigned worker, const block_span& span)>& body) const;

  unsigned threads() const { return threads_; }

 private:
  const input_sequence& inputs_;
  unsigned threads_;
  std::size_t directions_;
};

}  // namespace tgammaf_verify
