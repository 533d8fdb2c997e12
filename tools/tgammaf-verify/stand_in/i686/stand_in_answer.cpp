// SPDX-License-Identifier: MIT
// On x87 a double is returned in st(0), which holds 64 significand bits: the stand-in
// loads its value there from an 80-bit image, as an x87 tgamma computing in extended
// precision would leave it, so that values carrying bits beyond binary64 reach tgammaf
// unrounded. A binary64 reply is widened to the image exactly; a signalling NaN stays
// signalling until the load, which quiets it as loading the binary64 would.
#include <cstdint>
#include <cstring>

#include "stand_in/stand_in_tgamma.h"

namespace {

using image = std::array<unsigned char, 16>;

// The x87 extended image of a binary64: sign and 15-bit exponent, and a significand with
// its explicit leading bit. Binary64's subnormals are normal in extended.
image extended_image(std::uint64_t bits) {
  const std::uint16_t sign = (bits >> 63) != 0 ? 0x8000u : 0u;
  const auto biased = static_cast<int>((bits >> 52) & 0x7ffu);
  const std::uint64_t fraction = bits & 0x000fffffffffffffu;
  std::uint64_t significand = 0;
  int exponent = 0;
  if (biased == 0x7ff) {
    significand = (std::uint64_t{1} << 63) | (fraction << 11);
    exponent = 0x7fff;
  } else if (biased != 0) {
    significand = (std::uint64_t{1} << 63) | (fraction << 11);
    exponent = biased - 1023 + 16383;
  } else if (fraction != 0) {
    const int shift = __builtin_clzll(fraction);
    significand = fraction << shift;
    exponent = 63 - shift - 1074 + 16383;
  }
  image out{};
  const auto sign_exponent = static_cast<std::uint16_t>(sign | static_cast<std::uint16_t>(exponent));
  std::memcpy(out.data(), &significand, sizeof significand);
  std::memcpy(out.data() + 8, &sign_exponent, sizeof sign_exponent);
  return out;
}

thread_local image binary64_reply_image{};

}  // namespace

// The stand-in's C part: the bookkeeping, and where the image to load is.
extern "C" __attribute__((visibility("hidden"), used)) const unsigned char* tgammaf_verify_stand_in_reply(
    const double* argument) {
  using namespace tgammaf_verify;
  std::uint64_t argument_bits;
  std::memcpy(&argument_bits, argument, sizeof argument_bits);
  const stand_in_reply& reply = active_stand_in->answer_call(argument_bits);
  if (reply.wide != nullptr) return reply.wide->image.data();
  binary64_reply_image = extended_image(reply.value_bits);
  return binary64_reply_image.data();
}

// The answer: passes the argument's address on, keeping the stack 16-byte aligned at the
// call, and loads the image into st(0) with fldt.
__asm__(
    ".text\n"
    ".globl tgammaf_verify_stand_in_answer\n"
    ".type tgammaf_verify_stand_in_answer, @function\n"
    "tgammaf_verify_stand_in_answer:\n"
    "  subl $8, %esp\n"
    "  pushl 12(%esp)\n"
    "  call tgammaf_verify_stand_in_reply\n"
    "  addl $12, %esp\n"
    "  fldt (%eax)\n"
    "  ret\n"
    ".size tgammaf_verify_stand_in_answer, .-tgammaf_verify_stand_in_answer\n");
