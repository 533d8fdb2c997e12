// SPDX-License-Identifier: MIT
// Finding the tgammaf to check, and whether it reaches tgamma at all.
#include "proof/tgammaf_under_test.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <math.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "binary32_rounding.h"
#include "exit_status.h"
#include "proof/loaded_file_refusal.h"
#include "proof/mapped_file.h"
#include "proof/math_library_exports.h"
#include "proof/own_writable_data.h"
#include "proof/recording_tgamma.h"
#include "proof/symbol_version.h"
#include "startup_environment.h"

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

// The whole file behind `fd`, which `named` describes.
std::string file_image(int fd, const struct stat& named, const std::string& path) {
  std::string image(static_cast<std::size_t>(named.st_size), '\0');
  std::size_t done = 0;
  while (done < image.size()) {
    const ssize_t got = ::pread(fd, &image[done], image.size() - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) refuse("cannot read " + path + ": " + std::strerror(errno));
    if (got == 0) refuse("cannot read " + path + ": it ended before its size");
    done += static_cast<std::size_t>(got);
  }
  return image;
}

// Names the first few: a whole math library's would fill a screen.
std::string name_list(const std::vector<std::string>& names) {
  constexpr std::size_t shown = 8;
  std::string text;
  for (std::size_t i = 0; i < names.size() && i < shown; ++i) text += (i == 0 ? "" : ", ") + names[i];
  if (names.size() > shown) text += " and " + std::to_string(names.size() - shown) + " more";
  return text;
}

}  // namespace

std::string library_file(const std::string& library_argument) {
  return library_argument.find('/') == std::string::npos ? "./" + library_argument : library_argument;
}

tgammaf_under_test load_tgammaf_under_test(const std::string& library_argument) {
  if (library_argument.empty()) return {linked_tgammaf, "tgammaf", "", "ours", true};
  const std::string path = library_file(library_argument);
  // dlopen would take a directory's or a device's error as its own; say what it is. The
  // file is held open, so that its sections are read from the very file the loader is
  // shown to have mapped below, whatever the name reaches by then.
  struct stat named {};
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0 || ::fstat(fd, &named) != 0) refuse("cannot load " + path + ": " + std::strerror(errno));
  if (!S_ISREG(named.st_mode)) refuse("cannot load " + path + ": it is not a regular file");
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) refuse("cannot load " + path + ": " + dlerror());
  // Its constructors ran after main checked the environment: what they changed would
  // otherwise be taken, or set back by the sweep's own rounding, unseen.
  const std::string departures = tgammaf_tools::departure_from_default_environment();
  if (!departures.empty()) {
    refuse("loading " + path + " changed the floating-point environment: " + departures +
           "; the proof is defined for the default one, so nothing was checked");
  }
  void* symbol = dlsym(library, "tgammaf");
  // An IFUNC resolver runs here, at the lookup, not as the object loads.
  const std::string resolver_departures = tgammaf_tools::departure_from_default_environment();
  if (!resolver_departures.empty()) {
    refuse("resolving the tgammaf of " + path + " changed the floating-point environment: " + resolver_departures +
           "; the proof is defined for the default one, so nothing was checked");
  }
  // dlsym also searches the object's dependencies: the symbol must be the object's own.
  link_map* library_map = nullptr;
  link_map* symbol_map = nullptr;
  Dl_info info{};
  if (symbol == nullptr || dlinfo(library, RTLD_DI_LINKMAP, &library_map) != 0 ||
      dladdr1(symbol, &info, reinterpret_cast<void**>(&symbol_map), RTLD_DL_LINKMAP) == 0 ||
      symbol_map != library_map || info.dli_fname == nullptr) {
    refuse(path + " does not export tgammaf");
  }
  // The object the loader actually took, by the mapping its tgammaf lies in: the file
  // named, and not the verifier's own copy unless that very file was named.
  const binary32_function f = as_function(symbol);
  const binary32_function own_function = linked_tgammaf;
  void* own_symbol = nullptr;
  std::memcpy(&own_symbol, &own_function, sizeof own_symbol);
  const std::string refusal =
      loaded_file_refusal(path, mapped_file_at(symbol), identity_of(named), mapped_file_at(own_symbol), info.dli_fname);
  if (!refusal.empty()) refuse(refusal);
  const std::optional<std::string> version = default_symbol_version(library_map, "tgammaf");
  if (!version) refuse("cannot tell which version of the tgammaf of " + path + " a program binds");
  // In a program linked with it before the math library, each of these binds here, for
  // every caller, while in the verifier the executable's own tgamma wins: refused, as
  // nothing the sweep sees would show it.
  const link_map* math = math_library_map();
  if (math == nullptr) refuse("the math library that defines tgamma is not found");
  const std::vector<std::string> taken = math_library_names_defined(library_map, math);
  if (!taken.empty()) {
    refuse(path + " defines " + name_list(taken) + (taken.size() == 1 ? ", a name" : ", names") +
           " that programs bind from the math library (" + math->l_name +
           "): a program linked with it would call its definition instead, so nothing was checked");
  }
  const own_writable_data_reading own = read_own_writable_data(file_image(fd, named, path), start_up_objects());
  if (!own.data) refuse("cannot read the sections of " + path + ": " + own.error);
  ::close(fd);
  char* resolved = realpath(info.dli_fname, nullptr);
  const std::string loaded_from = resolved != nullptr ? resolved : info.dli_fname;
  std::free(resolved);
  const std::size_t slash = path.rfind('/');
  return {f,
          "tgammaf of " + path,
          loaded_from,
          path.substr(slash + 1),
          reaches_tgamma(f),
          *version,
          own_writable_data_report(*own.data)};
}

binary32_function platform_tgammaf() {
  void* libm = dlopen("libm.so.6", RTLD_NOW | RTLD_LOCAL);
  void* f = libm != nullptr ? dlsym(libm, "tgammaf") : nullptr;
  if (f == nullptr) refuse("the platform libm's tgammaf is not found");
  return as_function(f);
}

}  // namespace tgammaf_verify
