// SPDX-License-Identifier: MIT
// Read from the dynamic section as the loader mapped it: dlsym and dladdr name no
// version and list nothing, and an IFUNC's address is not the symbol's.
#include "proof/dynamic_tables.h"

namespace tgammaf_verify {
namespace {

// Some processors' loaders leave the dynamic section's addresses unrelocated.
template <typename T>
const T* mapped(const link_map* map, ElfW(Addr) address) {
  const ElfW(Addr) at = address < map->l_addr ? address + map->l_addr : address;
  return reinterpret_cast<const T*>(at);  // NOLINT(performance-no-int-to-ptr): an address the loader wrote
}

}  // namespace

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

}  // namespace tgammaf_verify
