// SPDX-License-Identifier: MIT
// Read from the object's dynamic symbol table and its version tables as the loader
// mapped them: dlsym and dladdr name no version.
#include "proof/symbol_version.h"

#include <cstdint>
#include <cstring>

#include "proof/dynamic_tables.h"

namespace tgammaf_verify {
namespace {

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
