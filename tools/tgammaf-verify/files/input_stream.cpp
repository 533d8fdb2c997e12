// SPDX-License-Identifier: MIT
// Reading a file once, front to back, whatever it is that can be read that way.
#include "files/input_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tgammaf_verify {
namespace {

// Serves lines and raw bytes from one buffer, either refilled from a descriptor or, with fd_ at
// -1, loaded whole from memory. The unread bytes lie in [start_, end_): the readers advance
// start_, and fill replaces the contents once the two meet. consumed_ follows the position in the
// stream. End of file and a read error both stick, so no further ::read is tried after either.
constexpr std::size_t buffer_size = std::size_t{1} << 16;

// What a file of this kind is, when it cannot be one the verifier reads.
const char* unreadable_kind(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISCHR(mode)) return "it is a character device";
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return nullptr;
}

}  // namespace

input_stream::input_stream(std::string name, std::string bytes)
    : name_(std::move(name)), buffer_(std::move(bytes)), end_(buffer_.size()) {}

input_stream::input_stream(std::string name, int fd) : name_(std::move(name)), fd_(fd), buffer_(buffer_size, '\0') {}

// The source is left with fd_ at -1, so only one of the two destructors closes the descriptor.
// open relies on this when it moves its local stream into the optional it returns.
input_stream::input_stream(input_stream&& other) noexcept
    : name_(std::move(other.name_)),
      fd_(std::exchange(other.fd_, -1)),
      buffer_(std::move(other.buffer_)),
      start_(other.start_),
      end_(other.end_),
      consumed_(other.consumed_),
      at_end_(other.at_end_),
      error_(other.error_),
      pipe_(other.pipe_),
      device_(other.device_),
      inode_(other.inode_) {}

input_stream::~input_stream() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<input_stream> input_stream::open(const std::string& path, const char* what, std::string& error) {
  const std::string named = *what != '\0' ? std::string("the ") + what + " " + path : path;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + named + ": " + std::strerror(errno);
    return std::nullopt;
  }
  // The kind of what was opened, not of what the name pointed to a moment before.
  struct stat st {};
  const char* refusal = ::fstat(fd, &st) != 0 ? std::strerror(errno) : unreadable_kind(st.st_mode);
  if (refusal != nullptr) {
    // The reason is copied into the message before the close, as strerror's text may sit in
    // storage that a later call overwrites.
    error = "cannot read " + named + ": " + refusal;
    ::close(fd);
    return std::nullopt;
  }
  input_stream in(path, fd);
  in.pipe_ = S_ISFIFO(st.st_mode);
  in.device_ = st.st_dev;
  in.inode_ = st.st_ino;
  return in;
}

// Two opens of one regular file do not count: each has its own offset, whereas two opens of a pipe
// drain the same bytes.
bool input_stream::same_pipe_as(const input_stream& other) const {
  return pipe_ && other.pipe_ && device_ == other.device_ && inode_ == other.inode_;
}

std::string input_stream::failure() const { return error_ > 0 ? std::strerror(error_) : "read error"; }

bool input_stream::fill() {
  if (at_end_ || error_ != 0) return false;
  if (fd_ < 0) {  // from memory, all of which was in the buffer from the start
    at_end_ = true;
    return false;
  }
  // Nothing is lost here, since the callers come only when start_ equals end_.
  start_ = end_ = 0;
  // unread_line may have left a buffer shorter than a full read needs.
  if (buffer_.size() < buffer_size) buffer_.resize(buffer_size);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n > 0) {
      end_ = static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      at_end_ = true;
      return false;
    }
    // A read interrupted by a signal is tried again; other errors are kept for failure().
    if (errno != EINTR) {
      error_ = errno;
      return false;
    }
  }
}

line_status input_stream::read_line(std::string& line, std::size_t max_length) {
  line.clear();
  bool any = false;
  for (;;) {
    if (start_ == end_ && !fill()) {
      if (error_ != 0) return line_status::failed;
      // A final "abc" without newline is unterminated, with "abc" in the line; end means that not
      // one byte was left.
      return any ? line_status::unterminated : line_status::end;
    }
    any = true;
    const char* begin = buffer_.data() + start_;
    const std::size_t available = end_ - start_;
    const void* newline = std::memchr(begin, '\n', available);
    const std::size_t take =
        newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : available;
    // A line of exactly max_length bytes passes. One byte more stops the stream in mid-line, so
    // the next read would go on from there and not from a line start.
    if (line.size() + take > max_length) {
      // Never more than the bound in memory, whatever the file holds.
      const std::size_t room = max_length - line.size();
      start_ += room;
      consumed_ += room;
      return line_status::too_long;
    }
    line.append(begin, take);
    start_ += take;
    consumed_ += take;
    if (newline != nullptr) {
      ++start_;
      ++consumed_;
      return line_status::line;
    }
  }
}

void input_stream::unread_line(const std::string& line) {
  // read_line dropped the newline, so it is added again here and counted in consumed_. A line
  // reported as unterminated had none and must not be put back this way.
  std::string rest = line + '\n';
  rest.append(buffer_, start_, end_ - start_);
  buffer_ = std::move(rest);
  start_ = 0;
  end_ = buffer_.size();
  consumed_ -= line.size() + 1;
}

std::size_t input_stream::read(void* data, std::size_t size) {
  char* out = static_cast<char*>(data);
  std::size_t done = 0;
  // One fill may bring less than was asked for, as a pipe often does, so short pieces are joined
  // until the size is met.
  while (done < size) {
    if (start_ == end_ && !fill()) break;
    const std::size_t take = std::min(size - done, end_ - start_);
    std::memcpy(out + done, buffer_.data() + start_, take);
    start_ += take;
    done += take;
  }
  consumed_ += done;
  return done;
}

}  // namespace tgammaf_verify
