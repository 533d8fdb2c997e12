// SPDX-License-Identifier: MIT
// The version of a loaded object's symbol that a program binds: its default one.
#pragma once

#include <link.h>

#include <optional>
#include <string>

namespace tgammaf_verify {

// The name of the default version (name@@VERSION) of the symbol `name` that the object
// `map` defines; "" when it defines that symbol without a version. Empty when the object's
// dynamic section cannot be read or the object defines no default version of it.
std::optional<std::string> default_symbol_version(const link_map* map, const char* name);

}  // namespace tgammaf_verify
