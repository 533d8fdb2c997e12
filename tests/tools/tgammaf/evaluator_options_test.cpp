// SPDX-License-Identifier: MIT
// The evaluator's command line: the GNU forms of its options, what ends them, and the
// messages for what it refuses.
#include "evaluator_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tgammaf_tests {
namespace {

using tgammaf_tools::evaluator_command_line;
using tgammaf_tools::parse_evaluator_command_line;
using tgammaf_tools::rounding_direction;

// Puts a program name in front, since the parser takes argc and argv as main gets them. args is a
// copy, so the insertion leaves a test's table untouched. The array has no closing null pointer:
// its length reaches the parser only through the count.
evaluator_command_line parse(std::vector<const char*> args, bool mpfr_available = true) {
  args.insert(args.begin(), "tgammaf");
  return parse_evaluator_command_line(static_cast<int>(args.size()), args.data(), mpfr_available);
}

// Operands as "b:TEXT" for bit patterns and "n:TEXT" for numbers, in order.
std::string operands_of(const evaluator_command_line& c) {
  // Each operand ends in a space, the last one too, so {"-b3f800000"} gives "b:3f800000 " and no
  // operands give an empty string.
  std::string out;
  for (const auto& op : c.options.operands) out += (op.raw_bits ? "b:" : "n:") + op.text + " ";
  return out;
}

TEST(EvaluatorCommandLine, AcceptsEveryFormOfAnOptionWithAValue) {
  const struct {
    std::vector<const char*> args;
    // In the form operands_of writes. A leading dash does not by itself make an option: -34.5 and
    // -inf are wanted as numbers, and after "--" so are -r and --bits=1.
    const char* operands;
    rounding_direction direction;
    // Wanted true in just the rows that name a direction; the others expect to_nearest with no
    // flags shown.
    bool show_flags;
  } cases[] = {
      {{"-r", "zero", "5"}, "n:5 ", rounding_direction::toward_zero, true},
      {{"-rzero", "5"}, "n:5 ", rounding_direction::toward_zero, true},
      {{"--rounding", "up", "5"}, "n:5 ", rounding_direction::upward, true},
      {{"--rounding=down", "5"}, "n:5 ", rounding_direction::downward, true},
      {{"-b", "0x3f800000"}, "b:0x3f800000 ", rounding_direction::to_nearest, false},
      {{"-b3f800000"}, "b:3f800000 ", rounding_direction::to_nearest, false},
      {{"--bits", "1"}, "b:1 ", rounding_direction::to_nearest, false},
      {{"--bits=0x7fc00000", "-34.5", "-inf"}, "b:0x7fc00000 n:-34.5 n:-inf ", rounding_direction::to_nearest, false},
      {{"--", "-r", "--bits=1"}, "n:-r n:--bits=1 ", rounding_direction::to_nearest, false},
  };
  for (const auto& c : cases) {
    const auto result = parse(c.args);
    ASSERT_TRUE(result.ok) << c.args[0] << ": " << result.error;
    EXPECT_EQ(operands_of(result), c.operands) << c.args[0];
    // Asserted, not expected: the next line reads element 0, which an empty list would not have.
    ASSERT_EQ(result.options.directions.size(), 1u) << c.args[0];
    EXPECT_EQ(result.options.directions[0], c.direction) << c.args[0];
    EXPECT_EQ(result.options.show_flags, c.show_flags) << c.args[0];
  }
  // Kept out of the table, whose rows each want exactly one direction.
  EXPECT_EQ(parse({"--rounding=all", "5"}).options.directions.size(), 4u);
  EXPECT_TRUE(parse({"--mpfr", "5"}).options.show_reference);
  EXPECT_TRUE(parse({"--help"}).options.show_help);
  // Help and version are each checked with the other unset, so a parser that set both for either
  // option would fail.
  EXPECT_FALSE(parse({"--help"}).options.show_version);
  EXPECT_TRUE(parse({"--version"}).options.show_version);
  EXPECT_FALSE(parse({"--version"}).options.show_help);
  // Bit patterns, unlike a direction, may be given many times.
  EXPECT_EQ(operands_of(parse({"-b", "1", "--bits=2", "-b3"})), "b:1 b:2 b:3 ");
}

TEST(EvaluatorCommandLine, RefusesWithAMessage) {
  // Two dashes and 1000 letters make the 1002 characters the message reports. The string is named
  // here because its row keeps only the c_str() pointer, which must stay valid through the loop.
  const std::string long_option = "--" + std::string(1000, 'x');
  // A table, one case a line.
  // clang-format off
  const struct {
    std::vector<const char*> args;
    bool mpfr_available;
    // The whole text, compared exactly. Control bytes in a quoted argument are wanted as a
    // backslash, x and two hex digits: the carriage return of "up\r" reads \x0d.
    std::string message;
  } cases[] = {
      {{"--rounding=sideways", "5"}, true,
       "tgammaf: unknown rounding direction 'sideways': use nearest, zero, up, down or all"},
      {{"-r"}, true, "tgammaf: option '-r' needs a value; try 'tgammaf --help'"},
      {{"5", "--bits"}, true, "tgammaf: option '--bits' needs a value; try 'tgammaf --help'"},
      {{"--mpfr=yes"}, true, "tgammaf: option '--mpfr' takes no value; try 'tgammaf --help'"},
      {{"--help=me"}, true, "tgammaf: option '--help' takes no value; try 'tgammaf --help'"},
      {{"--version=1"}, true, "tgammaf: option '--version' takes no value; try 'tgammaf --help'"},
      {{"--bitsy", "5"}, true, "tgammaf: unknown option '--bitsy'; try 'tgammaf --help'"},
      {{"-x"}, true, "tgammaf: unknown option '-x'; try 'tgammaf --help'"},
      {{"--mpfr", "5"}, false, "tgammaf: --mpfr: this build has no MPFR; try 'tgammaf --help'"},
      {{long_option.c_str()}, true,
       "tgammaf: unknown option '--xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...' (1002 characters); try 'tgammaf --help'"},
      {{"-r", "up", "-r", "down", "5"}, true,
       "tgammaf: option '-r' (--rounding) is given twice: use -r all for every direction; try 'tgammaf --help'"},
      {{"--rounding=all", "-rzero", "5"}, true,
       "tgammaf: option '-r' (--rounding) is given twice: use -r all for every direction; try 'tgammaf --help'"},
      // What is quoted stays on one line and sends the terminal nothing.
      {{"--\x1b]0;owned\x07\nnext"}, true, "tgammaf: unknown option '--\\x1b]0;owned\\x07\\x0anext'; try 'tgammaf --help'"},
      {{"-r", "up\r"}, true, "tgammaf: unknown rounding direction 'up\\x0d': use nearest, zero, up, down or all"},
  };
  // clang-format on
  for (const auto& c : cases) {
    const auto result = parse(c.args, c.mpfr_available);
    EXPECT_FALSE(result.ok) << c.args[0];
    EXPECT_EQ(result.error, c.message);
  }
}

// Looks for the option's name in the usage text, both ways round; that the parser refuses --mpfr
// without MPFR is a row of the table above.
TEST(EvaluatorCommandLine, OffersMpfrOnlyWhereTheBuildHasIt) {
  EXPECT_NE(tgammaf_tools::evaluator_usage(true).find("--mpfr"), std::string::npos);
  EXPECT_EQ(tgammaf_tools::evaluator_usage(false).find("--mpfr"), std::string::npos);
}

}  // namespace
}  // namespace tgammaf_tests
