// SPDX-License-Identifier: MIT
// A file the verifier reads: opened once, checked for its kind, read front to back
// exactly once (so a pipe serves as well as a file), lines bounded in length.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace tgammaf_verify {

enum class line_status { line, end, too_long, unterminated, failed };

class input_stream {
 public:
  // Reads from a copy of `bytes`, under `name` in messages: for tests and fuzzers.
  input_stream(std::string name, std::string bytes);
  ~input_stream();
  input_stream(input_stream&& other) noexcept;
  input_stream(const input_stream&) = delete;
  input_stream& operator=(const input_stream&) = delete;
  input_stream& operator=(input_stream&&) = delete;

  // Opens `path` for reading. A directory, a character or block device or a socket cannot
  // be a file the verifier reads: it is refused, as is a path that cannot be opened.
  // Empty, with `error` set ("cannot read the list F: reason", or without "the list"
  // when `what` is empty), when it is refused.
  static std::optional<input_stream> open(const std::string& path, const char* what, std::string& error);

  const std::string& name() const { return name_; }

  // The next line, without its newline. At most max_length bytes are taken in before
  // too_long; a last line without its newline is unterminated; failed after a read error.
  line_status read_line(std::string& line, std::size_t max_length);
  // Puts back the line that read_line last returned whole, so that the next read starts
  // with it again: a reader that looked at the first line hands the stream on intact.
  void unread_line(const std::string& line);
  // Up to `size` bytes; fewer only at the end of the file or after a read error.
  std::size_t read(void* data, std::size_t size);
  // Whether a read failed, and the reason ("Is a directory", "Input/output error").
  bool failed() const { return error_ != 0; }
  std::string failure() const;
  // Whether the two are one pipe opened twice: reading both would split its bytes.
  bool same_pipe_as(const input_stream& other) const;
  // The bytes consumed so far.
  std::size_t consumed() const { return consumed_; }

 private:
  input_stream(std::string name, int fd);
  bool fill();  // false at the end or on an error

  std::string name_;
  int fd_ = -1;
  std::string buffer_;
  std::size_t start_ = 0, end_ = 0;
  std::size_t consumed_ = 0;
  bool at_end_ = false;
  int error_ = 0;
  bool pipe_ = false;
  unsigned long long device_ = 0, inode_ = 0;
};

}  // namespace tgammaf_verify
