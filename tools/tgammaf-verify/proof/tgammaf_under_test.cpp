// Finding the tgammaf to check, and whether it reaches tgamma at all.
#include "proof/tgammaf_under_test.h"

#include <dlfcn.h>
#include <link.h>
#include <math.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binary32_rounding.h"
#include "exit_status.h"
#include "proof/recording_tgamma.h"

namespace tgammaf_verify {
namespace {

binary32_function volatile linked_tgammaf = tgammaf;

[[noreturn]] void refuse(const std::string& message) {
  std::fprintf(stderr, "tgammaf-verify: %s\n", message.c_str());
  std::exit(exit_trouble);
}

binary32_function as_function(void* symbol) {
  binary32_function f;
  std::memcpy(&f, &symbol, sizeof f);
  return f;
}

// Whether f calls tgamma for ordinary arguments: a few, each of which tgamma computes.
bool reaches_tgamma(binary32_function f) {
  tgamma_recording recording(flag_reading::fast);
  for (std::uint32_t x : {0x3fc00000u, 0x3f000000u, 0xc0200000u, 0x41200000u, 0x3a83126fu}) {
    f(tgammaf_tools::binary32_from_bits(x));
  }
  return recording.calls() != 0;
}

}  // namespace

tgammaf_under_test load_tgammaf_under_test(const std::string& library_path) {
  if (library_path.empty()) return {linked_tgammaf, "tgammaf", true};
  void* library = dlopen(library_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) refuse("cannot load " + library_path + ": " + dlerror());
  void* symbol = dlsym(library, "tgammaf");
  // dlsym also searches the object's dependencies: the symbol must be the object's own.
  link_map* library_map = nullptr;
  link_map* symbol_map = nullptr;
  Dl_info info;
  if (symbol == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &library_map) != 0 ||
      dladdr1(symbol, &info, reinterpret_cast<void**>(&symbol_map), RTLD_DL_LINKMAP) == 0 ||
      symbol_map != library_map) {
    refuse(library_path + " does not export tgammaf");
  }
  const binary32_function f = as_function(symbol);
  return {f, "tgammaf of " + library_path, reaches_tgamma(f)};
}

binary32_function platform_tgammaf() {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  void* f = libm != nullptr ? dlsym(libm, "tgammaf") : nullptr;
  if (f == nullptr) refuse("the platform libm's tgammaf is not found");
  return as_function(f);
}

}  // namespace tgammaf_verify
