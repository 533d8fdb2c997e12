// SPDX-License-Identifier: MIT
// A loaded object's dynamic symbol table, its strings and version tables, as the loader
// mapped them: in this process's own class and byte order, whatever the processor.
#pragma once

#include <link.h>

#include <cstdint>

namespace tgammaf_verify {

struct dynamic_tables {
  const ElfW(Sym) * symbols = nullptr;
  const char* strings = nullptr;
  const ElfW(Half) * versions = nullptr;
  const char* definitions = nullptr;
  const std::uint32_t* gnu_hash = nullptr;
  const std::uint32_t* hash = nullptr;
};

// The tables that the object's dynamic section names; a table it lacks is null.
dynamic_tables tables_of(const link_map* map);

// The number of dynamic symbols, the null one at index 0 included: the hash table's
// chain length, or past the GNU hash table's last chain; 0 when the object has neither.
std::uint32_t symbol_count(const dynamic_tables& t);

}  // namespace tgammaf_verify
