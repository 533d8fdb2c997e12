// SPDX-License-Identifier: MIT
// The set of names is the loaded math library's own dynamic symbols, not a list written
// here: whatever this platform's libm defines, a library that defines it too takes it.
#include "proof/math_library_exports.h"

#include <dlfcn.h>

#include <set>

#include "proof/dynamic_tables.h"

namespace tgammaf_verify {
namespace {

// Names that another object can bind: defined in a section of the object's own (a
// version's name is an absolute symbol, not a definition of anything).
std::set<std::string> bindable_names(const link_map* map) {
  std::set<std::string> names;
  const dynamic_tables t = tables_of(map);
  if (t.symbols == nullptr || t.strings == nullptr) return names;
  const std::uint32_t count = symbol_count(t);
  for (std::uint32_t i = 1; i < count; ++i) {
    const ElfW(Sym)& symbol = t.symbols[i];
    const unsigned binding = ELF32_ST_BIND(symbol.st_info);  // the same in both classes
    if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx == SHN_ABS) continue;
    if (binding != STB_GLOBAL && binding != STB_WEAK && binding != STB_GNU_UNIQUE) continue;
    names.insert(t.strings + symbol.st_name);
  }
  return names;
}

}  // namespace

std::vector<std::string> math_library_names_defined(const link_map* library, const link_map* math) {
  std::vector<std::string> taken;
  if (library == math) return taken;
  const std::set<std::string> math_names = bindable_names(math);
  for (const std::string& name : bindable_names(library)) {
    if (name != "tgammaf" && math_names.count(name) != 0) taken.push_back(name);
  }
  return taken;
}

const link_map* math_library_map() {
  // The next definition after the executable's own interposed tgamma: the one it forwards to.
  void* next = dlsym(RTLD_NEXT, "tgamma");
  Dl_info info{};
  link_map* map = nullptr;
  if (next == nullptr || dladdr1(next, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0) return nullptr;
  return map;
}

}  // namespace tgammaf_verify
