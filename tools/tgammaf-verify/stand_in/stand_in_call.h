// SPDX-License-Identifier: MIT
// One call of the tgammaf under test with the stand-in bound, and its judgement: what
// both forms of the stand-in pass do for each call.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "binary32_rounding.h"
#include "stand_in/stand_in_check.h"
#include "stand_in/stand_in_tgamma.h"
#include "stand_in_environment.h"

namespace tgammaf_verify {

// What a call is given: the argument, the stand-in's value and reply, and the caller's
// flags and errno as the call starts.
struct stand_in_call {
  std::uint32_t x;
  std::size_t value;       // index into the values
  unsigned raised_before;  // one of the 32 subsets of the five flags (fp_flag bits)
  int errno_before;        // errno as the caller leaves it
  unsigned reply_raise;    // the stand-in's flags (fp_flag bits)
  int reply_errno;         // what the stand-in leaves in errno
};

class stand_in_caller {
 public:
  // Empty when this platform's feraiseexcept does not raise every flag asked for: then
  // neither the caller's flags nor the stand-in's can be known.
  static std::optional<stand_in_caller> make(const std::vector<stand_in_value>& values);

  // Calls f once in the rounding direction d, which the caller has set, and adds the
  // call and what it broke to `into`; `order` ranks its failure among those listed.
  void check(binary32_function f, const stand_in_call& call, tgammaf_tools::rounding_direction d, std::uint64_t order,
             stand_in_outcome& into) const;

  const std::vector<stand_in_value>& values() const { return *values_; }

 private:
  stand_in_caller(const std::vector<stand_in_value>& values, const std::array<unsigned, 32>& raised);

  // Per value and direction: the binary64 that the C interface says the stand-in
  // returned, and its one rounding to binary32 with the flags of both.
  struct expected {
    std::uint64_t returned;
    tgammaf_tools::binary32_result want;
  };
  const std::vector<stand_in_value>* values_;
  std::vector<std::array<expected, 4>> expected_;
  std::array<unsigned, 32> raised_{};                                // what raising each subset raises here
  std::array<stand_in_environment::prepared_flags, 32> prepared_{};  // exactly raised_[subset]
};

}  // namespace tgammaf_verify
