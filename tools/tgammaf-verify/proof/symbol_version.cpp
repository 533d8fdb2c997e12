// SPDX-License-Identifier: MIT
// Read from the object's dynamic symbol table and its version tables as the loader
// mapped them: dlsym and dladdr name no version, and an IFUNC's address is not the
// symbol's.
#include "proof/symbol_version.h"

#include <cstdint>
#include <cstring>

namespace tgammaf_verify {
namespace {

struct dynamic_tables {
  const ElfW(Sym) * symbols = nullptr;
  const char* strings = nullptr;
  const ElfW(Half) * versions = nullptr;
  const char* definitions = nullptr;
  const std::uint32_t* gnu_hash = nullptr;
  const std::uint32_t* hash = nullptr;
};

// Some processors' loaders leave the dynamic section's addresses unrelocated.
template <typename T>
const T* mapped(const link_map* map, ElfW(Addr) address) {
  const ElfW(Addr) at = address < map->l_addr ? address + map->l_addr : address;
  return reinterpret_cast<const T*>(at);  // NOLINT(performance-no-int-to-ptr): an address the loader wrote
}

dynamic_tables tables_of(const link_map* map) {
  dynamic_tables t;
  for (const ElfW(Dyn)* d = map->l_ld; d != nullptr && d->d_tag != DT_NULL; ++d) {
    switch (d->d_tag) {
      case DT_SYMTAB: t.symbols = mapped<ElfW(Sym)>(map, d->d_un.d_ptr); break;
      case DT_STRTAB: t.strings = mapped<char>(map, d->d_un.d_ptr); break;
      case DT_VERSYM: t.versions = mapped<ElfW(Half)>(map, d->d_un.d_ptr); break;
      case DT_VERDEF: t.definitions = mapped<char>(map, d->d_un.d_ptr); break;
      case DT_GNU_HASH: t.gnu_hash = mapped<std::uint32_t>(map, d->d_un.d_ptr); break;
      case DT_HASH: t.hash = mapped<std::uint32_t>(map, d->d_un.d_ptr); break;
      default: break;
    }
  }
  return t;
}

// The number of dynamic symbols: the hash table's chain length, or past the GNU hash
// table's last chain.
std::uint32_t symbol_count(const dynamic_tables& t) {
  if (t.hash != nullptr) return t.hash[1];
  if (t.gnu_hash == nullptr) return 0;
  const std::uint32_t buckets = t.gnu_hash[0];
  const std::uint32_t first_hashed = t.gnu_hash[1];
  const std::uint32_t bloom_words = t.gnu_hash[2];
  const std::uint32_t* bucket = t.gnu_hash + 4 + bloom_words * (sizeof(ElfW(Addr)) / 4);
  const std::uint32_t* chain = bucket + buckets;
  std::uint32_t last = 0;
  for (std::uint32_t b = 0; b < buckets; ++b) last = bucket[b] > last ? bucket[b] : last;
  if (last < first_hashed) return first_hashed;
  while ((chain[last - first_hashed] & 1u) == 0) ++last;
  return last + 1;
}

std::optional<std::string> version_name(const dynamic_tables& t, ElfW(Half) index) {
  const char* at = t.definitions;
  while (at != nullptr) {
    ElfW(Verdef) definition;
    std::memcpy(&definition, at, sizeof definition);
    if (definition.vd_ndx == index) {
      ElfW(Verdaux) first_name;
      std::memcpy(&first_name, at + definition.vd_aux, sizeof first_name);
      return std::string(t.strings + first_name.vda_name);
    }
    if (definition.vd_next == 0) break;
    at += definition.vd_next;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> default_symbol_version(const link_map* map, const char* name) {
  const dynamic_tables t = tables_of(map);
  if (t.symbols == nullptr || t.strings == nullptr) return std::nullopt;
  const std::uint32_t count = symbol_count(t);
  for (std::uint32_t i = 1; i < count; ++i) {
    const ElfW(Sym)& symbol = t.symbols[i];
    if (symbol.st_shndx == SHN_UNDEF || std::strcmp(t.strings + symbol.st_name, name) != 0) continue;
    if (t.versions == nullptr) return std::string();
    // The high bit marks a hidden version, name@VERSION, which nothing binds by default.
    const ElfW(Half) version = t.versions[i];
    if ((version & 0x8000u) != 0) continue;
    if (version <= 1) return std::string();  // local or global: no version
    return version_name(t, version);
  }
  return std::nullopt;
}

}  // namespace tgammaf_verify
