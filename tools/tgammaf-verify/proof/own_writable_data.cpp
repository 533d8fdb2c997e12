// SPDX-License-Identifier: MIT
// Read from the file, not from memory: a static counter or a thread's memo has no
// dynamic symbol, and only the sections and the symbol table name it. Every offset and
// size is checked against the image before it is used.
#include "proof/own_writable_data.h"

#include <cxxabi.h>
#include <elf.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace tgammaf_verify {
namespace {

constexpr unsigned char native_class = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char native_data = __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__ ? ELFDATA2MSB : ELFDATA2LSB;

class elf_image {
 public:
  explicit elf_image(const std::string& image) : image_(image) {}

  // Whether `count` entries of `size` bytes fit at `offset`.
  bool holds(std::uint64_t offset, std::uint64_t count, std::uint64_t size) const {
    if (offset > image_.size()) return false;
    if (size != 0 && count > (image_.size() - offset) / size) return false;
    return true;
  }

  template <typename T>
  T at(std::uint64_t offset) const {
    T value;
    std::memcpy(&value, image_.data() + static_cast<std::size_t>(offset), sizeof value);
    return value;
  }

  // The NUL-terminated string at `index` of the table at [offset, offset + size).
  std::optional<std::string> string_at(std::uint64_t offset, std::uint64_t size, std::uint64_t index) const {
    if (!holds(offset, size, 1) || index >= size) return std::nullopt;
    // Within the image, so within size_t, once held.
    const char* begin = image_.data() + static_cast<std::size_t>(offset + index);
    const void* end = std::memchr(begin, '\0', static_cast<std::size_t>(size - index));
    if (end == nullptr) return std::nullopt;
    return std::string(begin, static_cast<const char*>(end));
  }

 private:
  const std::string& image_;
};

own_writable_data_reading refusal(const std::string& why) { return {std::nullopt, why}; }

// As its source wrote it: a C++ static's symbol is mangled even at file scope.
std::string source_name(const std::string& symbol) {
  if (symbol.empty()) return "(unnamed)";
  int status = 0;
  char* demangled = abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled != nullptr ? demangled : symbol;
  std::free(demangled);
  return name;
}

}  // namespace

own_writable_data_reading read_own_writable_data(const std::string& image,
                                                 const std::vector<writable_object>& start_up) {
  const elf_image elf(image);
  if (!elf.holds(0, 1, sizeof(ElfW(Ehdr))) || std::memcmp(image.data(), ELFMAG, SELFMAG) != 0) {
    return refusal("it is not an ELF file");
  }
  const auto header = elf.at<ElfW(Ehdr)>(0);
  if (header.e_ident[EI_CLASS] != native_class || header.e_ident[EI_DATA] != native_data) {
    return refusal("its ELF class or byte order is not this process's");
  }
  own_writable_data data{false, 0, {}};
  if (header.e_phnum != 0 &&
      (header.e_phentsize != sizeof(ElfW(Phdr)) || !elf.holds(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr))))) {
    return refusal("its program headers lie outside the file");
  }
  for (std::uint64_t i = 0; i < header.e_phnum; ++i) {
    const auto segment = elf.at<ElfW(Phdr)>(header.e_phoff + i * sizeof(ElfW(Phdr)));
    if (segment.p_type == PT_TLS) data.thread_local_bytes += segment.p_memsz;
  }
  if (header.e_shnum == 0) return {data, ""};
  if (header.e_shentsize != sizeof(ElfW(Shdr)) || !elf.holds(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)))) {
    return refusal("its section headers lie outside the file");
  }
  const auto section = [&](std::uint64_t index) {
    return elf.at<ElfW(Shdr)>(header.e_shoff + index * sizeof(ElfW(Shdr)));
  };
  if (header.e_shstrndx == SHN_UNDEF || header.e_shstrndx >= header.e_shnum) {
    return refusal("its section names' table is not one of its sections");
  }
  const auto names = section(header.e_shstrndx);
  const auto section_name = [&](const ElfW(Shdr) & s) {
    return elf.string_at(names.sh_offset, names.sh_size, s.sh_name);
  };
  for (std::uint64_t i = 1; i < header.e_shnum; ++i) {
    const auto table = section(i);
    if (table.sh_type != SHT_SYMTAB) continue;
    data.has_symbol_table = true;
    if (table.sh_entsize != sizeof(ElfW(Sym)) ||
        !elf.holds(table.sh_offset, table.sh_size / sizeof(ElfW(Sym)), sizeof(ElfW(Sym))) ||
        table.sh_link == SHN_UNDEF || table.sh_link >= header.e_shnum) {
      return refusal("its symbol table lies outside the file");
    }
    const auto strings = section(table.sh_link);
    for (std::uint64_t s = 1; s < table.sh_size / sizeof(ElfW(Sym)); ++s) {
      const auto symbol = elf.at<ElfW(Sym)>(table.sh_offset + s * sizeof(ElfW(Sym)));
      const unsigned type = ELF32_ST_TYPE(symbol.st_info);  // the same in both classes
      if (type != STT_OBJECT && type != STT_TLS) continue;
      // A symbol of no size (a marker, a mapping symbol such as Arm's $d, the linker's
      // _TLS_MODULE_BASE_) names no storage of its own.
      if (symbol.st_size == 0) continue;
      if (symbol.st_shndx == SHN_UNDEF || symbol.st_shndx >= SHN_LORESERVE) continue;
      if (symbol.st_shndx >= header.e_shnum) return refusal("a symbol's section is not one of its sections");
      const auto home = section(symbol.st_shndx);
      if ((home.sh_flags & (SHF_WRITE | SHF_TLS)) == 0) continue;
      const std::optional<std::string> name = elf.string_at(strings.sh_offset, strings.sh_size, symbol.st_name);
      const std::optional<std::string> home_name = section_name(home);
      if (!name || !home_name) return refusal("a symbol's or a section's name lies outside its table");
      const writable_object object{*name, *home_name, symbol.st_size};
      // By name and size: where the start-up code's objects lie depends on the sections around them.
      bool brought = false;
      for (const writable_object& o : start_up) brought = brought || (o.name == object.name && o.size == object.size);
      if (!brought) data.objects.push_back(object);
    }
  }
  // In the same order wherever the linker put them: by section, then by name.
  std::sort(data.objects.begin(), data.objects.end(), [](const writable_object& a, const writable_object& b) {
    return a.section != b.section ? a.section < b.section : a.name < b.name;
  });
  return {data, ""};
}

std::string own_writable_data_report(const own_writable_data& data) {
  constexpr const char* warning = "STATE THAT A FULL SWEEP CANNOT RULE OUT: ";
  std::string text = "writable data of its own: ";
  if (!data.has_symbol_table) {
    text += "not known: the file has no symbol table to name it";
  } else if (data.objects.empty()) {
    text += "none beyond the start-up code's";
  } else {
    text += warning;
    for (std::size_t i = 0; i < data.objects.size(); ++i) {
      const writable_object& o = data.objects[i];
      text +=
          (i == 0 ? "" : ", ") + source_name(o.name) + " (" + std::to_string(o.size) + " bytes in " + o.section + ")";
    }
  }
  text += "\nthread-local storage: ";
  text +=
      data.thread_local_bytes == 0 ? "none" : warning + std::to_string(data.thread_local_bytes) + " bytes per thread";
  return text + "\n";
}

}  // namespace tgammaf_verify
