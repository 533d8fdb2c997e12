// SPDX-License-Identifier: MIT
// What a shared object keeps in writable memory of its own: the evidence for "no state"
// that no sweep can give, since state may show only after more calls than a sweep makes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tgammaf_verify {

struct writable_object {
  std::string name;
  std::string section;
  std::uint64_t size;
};

struct own_writable_data {
  bool has_symbol_table;
  std::uint64_t thread_local_bytes;  // the PT_TLS segment's size in memory: every thread's own copy
  // The data and thread-local objects, of some size, of its symbol table in writable or thread-local
  // sections, less those the start-up objects bring; by section, then by name.
  std::vector<writable_object> objects;
};

struct own_writable_data_reading {
  std::optional<own_writable_data> data;
  std::string error;  // why the image cannot be read, when data is empty
};

// Reads `image`, the whole of an ELF shared object of this process's own class and byte
// order (the loader took it, so it can be no other), section by section; `start_up` are
// the objects that the toolchain's start-up code brings into every shared object it links,
// matched by name and size.
own_writable_data_reading read_own_writable_data(const std::string& image,
                                                 const std::vector<writable_object>& start_up);

// The report's two lines, each ending in a newline: its writable data, its thread-local storage.
std::string own_writable_data_report(const own_writable_data& data);

// What the toolchain that built the verifier brings into a shared object that defines
// nothing of its own, in any section: read from a reference object at build time.
const std::vector<writable_object>& start_up_objects();

}  // namespace tgammaf_verify
