// SPDX-License-Identifier: MIT
// Outputs that cannot fail silently: a file is opened before any work starts, and every
// write error, standard output's included, ends in a message and a failing exit status.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tgammaf_verify {

// A file written as a stream. open() refuses an unopenable path with a message and the
// trouble exit status; finish() reports any write error, once.
class output_file {
 public:
  output_file() = default;
  ~output_file();
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  // An empty path opens nothing: every call below then does nothing.
  void open(const std::string& path, const char* what);
  bool is_open() const { return file_ != nullptr; }
  std::FILE* stream() const { return file_; }
  // Flushes and closes; false (after a message on stderr) on any write error.
  bool finish();

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string what_;
};

// A file written at offsets from several threads: pwrite, and the first error kept.
class positioned_output {
 public:
  positioned_output() = default;
  ~positioned_output();
  positioned_output(const positioned_output&) = delete;
  positioned_output& operator=(const positioned_output&) = delete;

  void open(const std::string& path, const char* what);
  bool is_open() const { return fd_ >= 0; }
  // Thread-safe; a failure is remembered and reported by finish().
  void write_at(std::uint64_t offset, const void* data, std::size_t size);
  bool finish();

 private:
  int fd_ = -1;
  std::string path_;
  std::string what_;
  std::atomic<int> error_{0};  // errno of the first failed write, or -1 for a short one
};

// Flushes standard output; false, after a message on stderr, if anything written to it was lost.
bool standard_output_intact();

// Exits with the trouble status unless standard output is intact.
void require_standard_output();

}  // namespace tgammaf_verify
