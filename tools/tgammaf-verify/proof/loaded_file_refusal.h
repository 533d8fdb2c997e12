// SPDX-License-Identifier: MIT
// Whether the tgammaf that --library's object resolved to is the file the user named.
#pragma once

#include <optional>
#include <string>

#include "proof/mapped_file.h"

namespace tgammaf_verify {

// Why the tgammaf found for `path` cannot be checked as that file's, or empty when it can.
// `loaded` is the file its code is mapped from (empty when that cannot be told), `named`
// the file `path` named when it was opened, `own` the file of the verifier's own tgammaf,
// and `loaded_name` the loader's name for the object. The file named may be the
// verifier's own copy; any other file in its place (the path replaced after the loader
// took it, an object already loaded under that name) is refused.
std::string loaded_file_refusal(const std::string& path, const std::optional<file_identity>& loaded,
                                const file_identity& named, const std::optional<file_identity>& own,
                                const std::string& loaded_name);

}  // namespace tgammaf_verify
