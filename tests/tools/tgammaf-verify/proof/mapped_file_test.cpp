// SPDX-License-Identifier: MIT
// The file behind an address: this program's own code is its executable, the tgammaf of
// a shared object opened by its path is that file, and memory that no file backs has none.
#include "proof/mapped_file.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace tgammaf_tests {
namespace {

using tgammaf_verify::identity_of;
using tgammaf_verify::mapped_file_at;

int in_this_program() { return 1; }

tgammaf_verify::file_identity identity_of_path(const char* path) {
  struct stat st {};
  EXPECT_EQ(::stat(path, &st), 0) << path;
  return identity_of(st);
}

TEST(MappedFile, NamesTheFileThatHoldsTheCode) {
  int (*own)() = in_this_program;
  void* own_address = nullptr;
  std::memcpy(&own_address, &own, sizeof own_address);
  const auto program = mapped_file_at(own_address);
  ASSERT_TRUE(program.has_value());
  // Run through a loader (i686 here) or an emulator, /proc/self/exe may name that
  // instead: the loader's own record of the program says which file it mapped.
  Dl_info own_info{};
  ASSERT_NE(dladdr(own_address, &own_info), 0);
  const bool named = own_info.dli_fname != nullptr && *own_info.dli_fname != '\0';
  EXPECT_TRUE(*program == identity_of_path(named ? own_info.dli_fname : "/proc/self/exe"));

  // A shared object opened by its path, as --library opens one: its tgammaf lies in it.
  void* handle = dlopen(TGAMMAF_SHARED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(handle, nullptr) << dlerror();
  void* symbol = dlsym(handle, "tgammaf");
  ASSERT_NE(symbol, nullptr);
  const auto library = mapped_file_at(symbol);
  ASSERT_TRUE(library.has_value());
  EXPECT_TRUE(*library == identity_of_path(TGAMMAF_SHARED_LIBRARY));
  EXPECT_FALSE(*library == *program);
}

TEST(MappedFile, FindsNoFileBehindTheHeap) {
  const auto block = std::make_unique<char[]>(64);  // zeroed: the pointer alone is looked up
  EXPECT_FALSE(mapped_file_at(block.get()).has_value());
}

}  // namespace
}  // namespace tgammaf_tests
