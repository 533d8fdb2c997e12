// SPDX-License-Identifier: MIT
// Replacing one instruction word of the running process's code, in memory only.
#pragma once

#include <cstdint>

namespace tgammaf_powerpc {

// Stores `insn` at `site` (4-byte aligned, in an executable mapping) and makes the
// instruction caches see it. The page stays executable throughout, so other threads
// keep running; concurrent callers are serialised. Returns false, changing nothing,
// where the mapping cannot be made writable or its protection cannot be found.
// Async-signal-safe: for use in a SIGILL handler.
bool patch_instruction(std::uint32_t* site, std::uint32_t insn);

// Whether patch_instruction has rewritten `site`. Async-signal-safe.
bool was_patched(const std::uint32_t* site);

}  // namespace tgammaf_powerpc
