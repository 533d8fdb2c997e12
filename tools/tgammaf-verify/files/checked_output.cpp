// SPDX-License-Identifier: MIT
// Checked outputs: files opened up front, write errors reported.
#include "files/checked_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "exit_status.h"

namespace tgammaf_verify {
namespace {

// Opens output files and sees to it that a failed open, write or close is reported. Both classes
// get their descriptor from open_output, which ends the program through this function when the
// path is unusable; output_file then wraps it in a stdio stream, while positioned_output writes to
// it with pwrite. Write errors surface in finish(), so a caller has to call it and heed its
// result, because the destructors close without a word. standard_output_intact gives stdout the
// same check.
[[noreturn]] void refuse_output(const std::string& path, const char* what, const char* why) {
  std::fprintf(stderr, "tgammaf-verify: cannot open the %s %s for writing: %s\n", what, path.c_str(), why);
  std::exit(exit_trouble);
}

// Opens an output, or exits with a message. Without O_NONBLOCK a FIFO that no process
// reads would hold the verifier before it starts; with it, that FIFO is refused. A file
// written at offsets must be able to seek: a FIFO or a socket cannot be one.
int open_output(const std::string& path, const char* what, bool at_offsets) {
  constexpr char not_seekable[] = "it is a pipe or a socket, and this file is written at offsets";
  struct stat st {};
  // Said before opening, for a FIFO: what no process reads would otherwise be the reason.
  if (at_offsets && ::stat(path.c_str(), &st) == 0 && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    refuse_output(path, what, not_seekable);
  }
  // O_TRUNC empties an existing file at this point, before anything has been written to replace
  // it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
  // ENXIO is how a non-blocking, write-only open reports a FIFO without a reader.
  if (fd < 0) refuse_output(path, what, errno == ENXIO ? "it is a FIFO that no process reads" : std::strerror(errno));
  if (::fstat(fd, &st) != 0) refuse_output(path, what, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) refuse_output(path, what, "it is a directory");
  // Asked again of the descriptor, since the path may have come to name something else after the
  // first look.
  if (at_offsets && (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode))) {
    refuse_output(path, what, not_seekable);
  }
  // O_NONBLOCK was wanted for the open alone. Left on, a write to a full pipe would fail with
  // EAGAIN instead of waiting for the reader.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) refuse_output(path, what, std::strerror(errno));
  return fd;
}

}  // namespace

output_file::~output_file() {
  if (file_ != nullptr) std::fclose(file_);
}

void output_file::open(const std::string& path, const char* what) {
  if (path.empty()) return;
  path_ = path;
  what_ = what;
  const int fd = open_output(path, what, false);
  // From here the stream owns the descriptor, and fclose closes both.
  file_ = ::fdopen(fd, "w");
  if (file_ == nullptr) {
    std::fprintf(stderr, "tgammaf-verify: cannot open the %s %s for writing: %s\n", what, path.c_str(),
                 std::strerror(errno));
    std::exit(exit_trouble);
  }
}

bool output_file::finish() {
  if (file_ == nullptr) return true;
  // fflush reports only what is still buffered; ferror also remembers a write that failed earlier.
  const bool write_failed = std::fflush(file_) != 0 || std::ferror(file_) != 0;
  // fclose may overwrite errno, so the reason for a failed flush is kept first.
  const int saved = errno;
  const bool close_failed = std::fclose(file_) != 0;
  // The stream is gone even when fclose fails. Clearing the pointer keeps the destructor from
  // closing it again and makes a second finish() return true.
  file_ = nullptr;
  if (write_failed || close_failed) {
    std::fprintf(stderr, "tgammaf-verify: cannot write the %s %s: %s\n", what_.c_str(), path_.c_str(),
                 std::strerror(write_failed ? saved : errno));
    return false;
  }
  return true;
}

positioned_output::~positioned_output() {
  if (fd_ >= 0) ::close(fd_);
}

void positioned_output::open(const std::string& path, const char* what) {
  if (path.empty()) return;
  path_ = path;
  what_ = what;
  fd_ = open_output(path, what, true);
}

void positioned_output::write_at(std::uint64_t offset, const void* data, std::size_t size) {
  const char* bytes = static_cast<const char*>(data);
  while (size > 0) {
    // pwrite takes its own offset and moves no shared file position, so threads do not disturb
    // each other. It may write less than asked: after 4 bytes of 10, the loop goes on with 6 at
    // offset + 4.
    const ssize_t n = ::pwrite(fd_, bytes, size, static_cast<off_t>(offset));
    if (n <= 0) {
      const int failure = n < 0 ? errno : -1;
      int expected = 0;
      // Stores the failure only while error_ is still 0, so a later one from any thread cannot
      // replace the first.
      error_.compare_exchange_strong(expected, failure);
      return;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
    offset += static_cast<std::uint64_t>(n);
  }
}

bool positioned_output::finish() {
  if (fd_ < 0) return true;
  // write_at uses fd_ without a lock, so all writing threads must be done before this close.
  const bool close_failed = ::close(fd_) != 0;
  const int close_errno = errno;
  fd_ = -1;
  const int error = error_.load();
  if (error != 0 || close_failed) {
    // A write error outranks a close error, having come first; -1 has no errno text and gets its
    // own words.
    const char* why = error > 0 ? std::strerror(error) : error < 0 ? "short write" : std::strerror(close_errno);
    std::fprintf(stderr, "tgammaf-verify: cannot write the %s %s: %s\n", what_.c_str(), path_.c_str(), why);
    return false;
  }
  return true;
}

bool standard_output_intact() {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    std::fprintf(stderr, "tgammaf-verify: cannot write to standard output: %s\n", std::strerror(errno));
    return false;
  }
  return true;
}

void require_standard_output() {
  if (!standard_output_intact()) std::exit(exit_trouble);
}

}  // namespace tgammaf_verify
