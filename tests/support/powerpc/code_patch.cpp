// SPDX-License-Identifier: MIT
// Rewriting an instruction word in place: the mapping is private, so the change is
// the process's own copy of the page and the file it was loaded from is untouched.
#include "code_patch.h"

#include <fcntl.h>
#include <sys/auxv.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>

namespace tgammaf_powerpc {
namespace {

// Spins rather than blocks: the only callers are signal handlers, which may not use a mutex.
std::atomic_flag patch_lock = ATOMIC_FLAG_INIT;

// The sites rewritten so far, appended under the lock (the target's libm has under a
// hundred; past the table's end a site is still rewritten, only not listed).
constexpr std::size_t max_patched_sites = 1024;
std::atomic<const std::uint32_t*> patched_sites[max_patched_sites];
std::atomic<std::size_t> patched_count{0};

void note_patched(const std::uint32_t* site) {
  const std::size_t i = patched_count.load(std::memory_order_relaxed);
  if (i >= max_patched_sites) return;
  patched_sites[i].store(site, std::memory_order_relaxed);
  patched_count.store(i + 1, std::memory_order_release);
}

struct mapping {
  bool found = false;
  int protection = 0;
};

bool parse_hex(const char*& p, std::uintptr_t& value) {
  const char* start = p;
  value = 0;
  for (;; ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      value = value * 16 + static_cast<std::uintptr_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      value = value * 16 + static_cast<std::uintptr_t>(c - 'a' + 10);
    } else {
      return p != start;
    }
  }
}

// "start-end rwxp ..." from /proc/self/maps, for the line that holds `address`.
bool parse_maps_line(const char* line, std::uintptr_t address, mapping& out) {
  std::uintptr_t start = 0, end = 0;
  const char* p = line;
  if (!parse_hex(p, start) || *p++ != '-' || !parse_hex(p, end) || *p++ != ' ') return false;
  if (address < start || address >= end) return false;
  out.found = true;
  out.protection = (p[0] == 'r' ? PROT_READ : 0) | (p[1] == 'w' ? PROT_WRITE : 0) | (p[2] == 'x' ? PROT_EXEC : 0);
  return true;
}

// The protection of the mapping that holds `address`, read with open/read only.
mapping find_mapping(std::uintptr_t address) {
  mapping result;
  const int fd = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return result;
  static char chunk[4096];
  static char line[256];  // enough for the fields used; longer lines are cut
  std::size_t line_length = 0;
  ssize_t n = 0;
  while (!result.found && (n = read(fd, chunk, sizeof chunk)) > 0) {
    for (ssize_t i = 0; i < n && !result.found; ++i) {
      if (chunk[i] != '\n') {
        if (line_length + 1 < sizeof line) line[line_length++] = chunk[i];
        continue;
      }
      line[line_length] = '\0';
      parse_maps_line(line, address, result);
      line_length = 0;
    }
  }
  close(fd);
  return result;
}

}  // namespace

bool patch_instruction(std::uint32_t* site, std::uint32_t insn) {
  while (patch_lock.test_and_set(std::memory_order_acquire)) {
  }
  bool patched = __atomic_load_n(site, __ATOMIC_ACQUIRE) == insn;  // another thread was first
  if (!patched) {
    const auto address = reinterpret_cast<std::uintptr_t>(site);
    const mapping m = find_mapping(address);
    const auto page_size = static_cast<std::uintptr_t>(getauxval(AT_PAGESZ));  // no locks, unlike sysconf
    void* page = reinterpret_cast<void*>(address & ~(page_size - 1));
    // Writable and still executable: other threads may be running code on this page.
    if (m.found && (m.protection & PROT_EXEC) != 0 &&
        mprotect(page, static_cast<std::size_t>(page_size), m.protection | PROT_WRITE) == 0) {
      // Listed before the store: a thread that trapped on the old word and then reads the
      // new one must find the site in the list.
      note_patched(site);
      // One aligned word: a thread fetching it concurrently sees the old or the new one.
      __atomic_store_n(site, insn, __ATOMIC_RELEASE);
      // dcbst, sync, icbi, isync: the instruction cache drops the old word.
      __builtin___clear_cache(reinterpret_cast<char*>(site), reinterpret_cast<char*>(site + 1));
      mprotect(page, static_cast<std::size_t>(page_size), m.protection);
      patched = true;
    }
  }
  patch_lock.clear(std::memory_order_release);
  return patched;
}

bool was_patched(const std::uint32_t* site) {
  const std::size_t n = patched_count.load(std::memory_order_acquire);
  for (std::size_t i = 0; i < n && i < max_patched_sites; ++i) {
    if (patched_sites[i].load(std::memory_order_relaxed) == site) return true;
  }
  return false;
}

}  // namespace tgammaf_powerpc
