// tgammaf-verify --compare A B: two dumps, or two digest files, compared.
#pragma once

#include <string>

namespace tgammaf_verify {

// Exit status: 0 when they agree entirely, 1 on any difference (values, NaN payloads,
// lengths or blocks), 2 when a file cannot be read or the two are not of one kind.
int compare_files(const std::string& a, const std::string& b);

}  // namespace tgammaf_verify
