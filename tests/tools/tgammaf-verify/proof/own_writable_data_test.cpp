// SPDX-License-Identifier: MIT
// The reader of a library's own writable data: what it names in real objects, and the
// image it refuses, each with its reason, rather than reading past the end of the file.
#include "proof/own_writable_data.h"

#include <elf.h>
#include <gtest/gtest.h>
#include <link.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace tgammaf_tests {
namespace {

using tgammaf_verify::own_writable_data_report;
using tgammaf_verify::read_own_writable_data;
using tgammaf_verify::start_up_objects;
using tgammaf_verify::writable_object;

// Reads the whole file as raw bytes. A path that cannot be opened gives an empty string rather
// than an error here, so the callers' own assertions have to catch it.
std::string file_contents(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The header is copied out with memcpy because a string's bytes carry no alignment promise for an
// ELF structure. The image must hold at least sizeof h bytes, as nothing here checks it. ElfW
// picks the 32-bit or 64-bit layout of this process.
ElfW(Ehdr) header_of(const std::string& image) {
  ElfW(Ehdr) h;
  std::memcpy(&h, image.data(), sizeof h);
  return h;
}

// Overwrites the first bytes in place, so the image keeps its length and everything after the
// header stays as it was.
void put_header(std::string& image, const ElfW(Ehdr) & h) { std::memcpy(image.data(), &h, sizeof h); }

// Finds an entry at e_shoff plus index times the native entry size: with 64-byte entries, index 3
// lies 192 bytes into the table. It trusts both the header and the index, so call it only while
// the image's header is still intact.
ElfW(Shdr) section_of(const std::string& image, std::size_t index) {
  ElfW(Shdr) s;
  std::memcpy(&s, image.data() + static_cast<std::size_t>(header_of(image).e_shoff) + index * sizeof s, sizeof s);
  return s;
}

void put_section(std::string& image, std::size_t index, const ElfW(Shdr) & s) {
  std::memcpy(&image[static_cast<std::size_t>(header_of(image).e_shoff) + index * sizeof s], &s, sizeof s);
}

// Entry 0 of a section table is reserved and never a real section, so the search starts at 1 and 0
// can stand for "none". Callers use the index untested, which relies on the library having kept
// its symbol table.
std::size_t symbol_table_index(const std::string& image) {
  for (std::size_t i = 1; i < header_of(image).e_shnum; ++i) {
    if (section_of(image, i).sh_type == SHT_SYMTAB) return i;
  }
  return 0;
}

// Sets, in every object symbol of the symbol table, the field that `change` changes.
void change_object_symbols(std::string& image, const std::function<void(ElfW(Sym) &)>& change) {
  const ElfW(Shdr) table = section_of(image, symbol_table_index(image));
  // Symbol 0 is the reserved undefined symbol, so it is skipped.
  for (std::size_t s = 1; s < table.sh_size / sizeof(ElfW(Sym)); ++s) {
    ElfW(Sym) symbol;
    char* at = &image[static_cast<std::size_t>(table.sh_offset) + s * sizeof symbol];
    std::memcpy(&symbol, at, sizeof symbol);
    // The type is the low four bits of st_info in both ELF classes, so the 32-bit macro serves
    // 64-bit symbols too.
    if (ELF32_ST_TYPE(symbol.st_info) != STT_OBJECT) continue;
    change(symbol);
    // `symbol` is a copy, so the change reaches the image only through this write.
    std::memcpy(at, &symbol, sizeof symbol);
  }
}

TEST(OwnWritableData, NamesTheLibrarysOwnObjectsAndNoneOfTheStartUpCodes) {
  const auto landed = read_own_writable_data(file_contents(TGAMMAF_SHARED_LIBRARY), start_up_objects());
  ASSERT_TRUE(landed.data) << landed.error;
  // Checked before the list of objects: without a symbol table an empty list would mean "not
  // known", not "none".
  EXPECT_TRUE(landed.data->has_symbol_table);
  EXPECT_TRUE(landed.data->objects.empty()) << own_writable_data_report(*landed.data);
  EXPECT_EQ(landed.data->thread_local_bytes, 0u);
  EXPECT_EQ(own_writable_data_report(*landed.data),
            "writable data of its own: none beyond the start-up code's\nthread-local storage: none\n");

  const auto counting = read_own_writable_data(file_contents(TGAMMAF_COUNTING_LIBRARY), start_up_objects());
  ASSERT_TRUE(counting.data) << counting.error;
  // An assertion, not an expectation, since the lines below index both entries.
  ASSERT_EQ(counting.data->objects.size(), 2u) << own_writable_data_report(*counting.data);
  EXPECT_EQ(counting.data->objects[0].size, sizeof(unsigned long));
  EXPECT_EQ(counting.data->objects[1].section, ".tbss");
  EXPECT_EQ(counting.data->objects[1].size, sizeof(unsigned long));
  // The size follows the platform's unsigned long: "8 bytes" where it is 64 bits wide, "4 bytes"
  // on i686.
  const std::string bytes = std::to_string(sizeof(unsigned long)) + " bytes";
  EXPECT_EQ(own_writable_data_report(*counting.data),
            "writable data of its own: STATE THAT A FULL SWEEP CANNOT RULE OUT: calls_so_far (" + bytes + " in " +
                counting.data->objects[0].section + "), calls_on_this_thread (" + bytes +
                " in .tbss)\nthread-local storage: STATE THAT A FULL SWEEP CANNOT RULE OUT: " + bytes +
                " per thread\n");
  // The thread's counter shows up twice, as a named object in .tbss and in this total; the
  // ordinary counter adds nothing to it.
  EXPECT_EQ(counting.data->thread_local_bytes, sizeof(unsigned long));

  // Without the start-up code's list, its objects are the library's own, each of them one
  // the list names, and none of no size (the markers the start-up code and the linker
  // leave hold nothing).
  const auto unfiltered = read_own_writable_data(file_contents(TGAMMAF_SHARED_LIBRARY), {});
  ASSERT_TRUE(unfiltered.data) << unfiltered.error;
  // Without this, an empty list would let the loop below pass having compared nothing.
  EXPECT_FALSE(unfiltered.data->objects.empty());
  for (const writable_object& o : unfiltered.data->objects) {
    bool listed = false;
    for (const writable_object& s : start_up_objects()) listed = listed || (s.name == o.name && s.size == o.size);
    EXPECT_TRUE(listed) << o.name;
    EXPECT_NE(o.size, 0u) << o.name;
  }
}

TEST(OwnWritableData, AStrippedFileHasNothingToNameButItsThreadLocalStorage) {
  std::string image = file_contents(TGAMMAF_COUNTING_LIBRARY);
  ElfW(Ehdr) h = header_of(image);
  // Only the header's references to the sections go; their bytes stay in the file, unreachable.
  // The program headers are untouched, and their PT_TLS entry still gives the size of the
  // thread-local storage.
  h.e_shnum = 0;
  h.e_shoff = 0;
  h.e_shstrndx = SHN_UNDEF;
  put_header(image, h);
  const auto stripped = read_own_writable_data(image, start_up_objects());
  ASSERT_TRUE(stripped.data) << stripped.error;
  EXPECT_FALSE(stripped.data->has_symbol_table);
  EXPECT_EQ(own_writable_data_report(*stripped.data),
            "writable data of its own: not known: the file has no symbol table to name it\n"
            "thread-local storage: STATE THAT A FULL SWEEP CANNOT RULE OUT: " +
                std::to_string(sizeof(unsigned long)) + " bytes per thread\n");
}

TEST(OwnWritableData, RefusesAnImageItCannotReadWhole) {
  const std::string landed = file_contents(TGAMMAF_SHARED_LIBRARY);
  // Makes sure that header_of has a whole header to copy before any case damages one.
  ASSERT_GT(landed.size(), sizeof(ElfW(Ehdr)));
  struct refusal_case {
    const char* what;
    std::function<void(std::string&)> change;
    const char* refusal;
  };
  // Turns a change to the header into a change to the whole image. `change` is captured by value
  // because the returned lambda is kept in the table and runs after the argument is gone.
  const auto header_change = [](const std::function<void(ElfW(Ehdr)&)>& change) {
    return [change](std::string& image) {
      ElfW(Ehdr) h = header_of(image);
      change(h);
      put_header(image, h);
    };
  };
  // The same for the symbol table's section header, which is looked up in the image when the case
  // runs.
  const auto symbol_table_change = [](const std::function<void(ElfW(Shdr)&)>& change) {
    return [change](std::string& image) {
      const std::size_t index = symbol_table_index(image);
      ElfW(Shdr) s = section_of(image, index);
      change(s);
      put_section(image, index, s);
    };
  };
  // Each case breaks one thing, often by the least amount that matters: a header one byte short,
  // an entry size off by one, section headers starting at the last byte. The moved symbol table
  // still has room for exactly one symbol, so its start is inside the file and only its end is
  // not.
  const refusal_case cases[] = {
      {"empty", [](std::string& image) { image.clear(); }, "it is not an ELF file"},
      {"cut inside its header", [](std::string& image) { image.resize(sizeof(ElfW(Ehdr)) - 1); },
       "it is not an ELF file"},
      {"another magic", [](std::string& image) { image[1] = 'e'; }, "it is not an ELF file"},
      {"the other class",
       [](std::string& image) { image[EI_CLASS] = image[EI_CLASS] == ELFCLASS64 ? ELFCLASS32 : ELFCLASS64; },
       "its ELF class or byte order is not this process's"},
      {"the other byte order",
       [](std::string& image) { image[EI_DATA] = image[EI_DATA] == ELFDATA2LSB ? ELFDATA2MSB : ELFDATA2LSB; },
       "its ELF class or byte order is not this process's"},
      {"program headers past the end", header_change([&](ElfW(Ehdr) & h) { h.e_phoff = landed.size(); }),
       "its program headers lie outside the file"},
      {"program headers of another size", header_change([](ElfW(Ehdr) & h) { ++h.e_phentsize; }),
       "its program headers lie outside the file"},
      {"section headers past the end", header_change([&](ElfW(Ehdr) & h) { h.e_shoff = landed.size() - 1; }),
       "its section headers lie outside the file"},
      {"section headers of another size", header_change([](ElfW(Ehdr) & h) { --h.e_shentsize; }),
       "its section headers lie outside the file"},
      {"no table of section names", header_change([](ElfW(Ehdr) & h) { h.e_shstrndx = h.e_shnum; }),
       "its section names' table is not one of its sections"},
      {"the symbol table past the end",
       symbol_table_change([&](ElfW(Shdr) & s) { s.sh_offset = landed.size() - sizeof(ElfW(Sym)); }),
       "its symbol table lies outside the file"},
      {"symbols of another size", symbol_table_change([](ElfW(Shdr) & s) { ++s.sh_entsize; }),
       "its symbol table lies outside the file"},
      {"no string table", symbol_table_change([](ElfW(Shdr) & s) { s.sh_link = SHN_UNDEF; }),
       "its symbol table lies outside the file"},
      {"a symbol in no section of the file",
       [](std::string& image) {
         // Section indices run from 0 to e_shnum - 1, so the count itself is the first index that
         // names no section: with 30 sections, 29 is the last and 30 must be refused.
         const auto sections = header_of(image).e_shnum;
         change_object_symbols(image, [sections](ElfW(Sym) & s) { s.st_shndx = sections; });
       },
       "a symbol's section is not one of its sections"},
      {"a name past its table",
       [](std::string& image) { change_object_symbols(image, [](ElfW(Sym) & s) { s.st_name = 0x7fffffffu; }); },
       "a symbol's or a section's name lies outside its table"},
  };
  for (const refusal_case& c : cases) {
    // A fresh copy for each case, so that no damage carries over to the next.
    std::string image = landed;
    c.change(image);
    // The start-up list is left empty because this library's only objects are the start-up code's,
    // and those are the symbols that the last two cases damage.
    const auto reading = read_own_writable_data(image, {});
    EXPECT_FALSE(reading.data) << c.what;
    // The exact text is compared, so an image refused for a different reason than the intended one
    // fails its case.
    EXPECT_EQ(reading.error, c.refusal) << c.what;
  }
}

}  // namespace
}  // namespace tgammaf_tests
