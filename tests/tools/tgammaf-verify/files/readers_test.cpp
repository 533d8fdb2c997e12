// SPDX-License-Identifier: MIT
// The readers of the list, the digest and the dump header: what each accepts comes back
// unchanged through its writer, and each refusal names the line and the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/checked_output.h"
#include "files/dump_header.h"
#include "files/input_stream.h"
#include "files/list_file.h"
#include "files/result_digest.h"

namespace tgammaf_tests {
namespace {

using tgammaf_tools::rounding_direction;
using tgammaf_verify::input_stream;
using tgammaf_verify::line_status;

// A row of the list reader's tables. Both members only borrow their characters, so a row built
// from a std::string needs that string to outlive the table; this is why the generated texts below
// are named locals and not temporaries.
struct refusal {
  const char* text;
  const char* message;  // what the error must contain
};

// The spelling must match list_line byte for byte, down to the two spaces before the '#' and the
// hexadecimal floats, because the round trip compares whole lines. The comment restates the range:
// 0xb6072a66 has its sign bit set, exponent field 0x6c (108 - 127 = -19) and fraction 0x072a66,
// which shifted left by one gives the digits 0e54cc.
constexpr char entry[] = "nearest 0xb6072a66 0xb6072a66 0xc8f26dc6 0xc8f26dc5  # -0x1.0e54ccp-19..-0x1.0e54ccp-19";

TEST(ListReader, ReadsWhatTheWriterWritesAndWritesItBackUnchanged) {
  const std::string text =
      "# a comment\n\n" + std::string(entry) + "\nzero 0x00400000 0x00400001 0x7f000000 0x7effffff\n";
  input_stream in("l", text);
  std::vector<tgammaf_verify::listed_range> ranges;
  std::string error;
  ASSERT_TRUE(tgammaf_verify::parse_list(in, ranges, error)) << error;
  // An assertion that stops the test, since the lines below index the vector.
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].direction, rounding_direction::to_nearest);
  EXPECT_EQ(ranges[0].first, 0xb6072a66u);
  EXPECT_EQ(ranges[0].got, 0xc8f26dc6u);
  EXPECT_EQ(ranges[0].want, 0xc8f26dc5u);
  EXPECT_EQ(ranges[0].line, 3);
  EXPECT_EQ(ranges[1].last, 0x00400001u);
  EXPECT_EQ(tgammaf_verify::list_line(ranges[0]), entry);
  EXPECT_EQ(in.consumed(), text.size());
}

// The limit counts the characters before the newline: list_line_limit of them are taken here, and
// one more is refused in RefusesWhatItCannotReadExactly. Together the two tests pin the boundary
// from both sides.
TEST(ListReader, TakesALineOfExactlyTheLimit) {
  const std::string comment = std::string(tgammaf_verify::list_line_limit, '#');
  const std::string text = comment + "\n" + entry + "\n";
  input_stream in("l", text);
  std::vector<tgammaf_verify::listed_range> ranges;
  std::string error;
  ASSERT_TRUE(tgammaf_verify::parse_list(in, ranges, error)) << error;
  ASSERT_EQ(ranges.size(), 1u);
  EXPECT_EQ(ranges[0].line, 2);
}

// The list written for runs found, read back: each run's first and last input, taken
// through the stride, and the got and want of its first.
TEST(ListWriter, WritesEachRunFromItsFirstToItsLastInput) {
  const tgammaf_verify::input_sequence inputs(0x3f800000u, 0x3f80ffffu, 3);
  tgammaf_verify::failure_runs found(10);
  // Three neighbouring indexes with the same direction, got and want must merge into one run. With
  // stride 3 it covers inputs 0x3f800000, 0x3f800003 and 0x3f800006, and the list shows only the
  // first and last.
  for (std::uint64_t i : {0u, 1u, 2u}) {
    found.add({rounding_direction::upward, i, i, 0x3f7ffffeu, 0x3f7fffffu, 0, 0, 1});
  }
  // Index 7 does not follow on from index 2, so this starts a second upward run, at 0x3f800000 +
  // 21 = 0x3f800015.
  found.add({rounding_direction::upward, 7, 7, 0x3f7ffff0u, 0x3f7ffff1u, 0, 0, 1});
  found.add({rounding_direction::downward, 5, 5, 0x3f7ffff2u, 0x3f7ffff3u, 0, 0, 1});
  // The process id keeps test processes that run at the same time from writing to each other's
  // file.
  const std::string path = testing::TempDir() + "written-list-" + std::to_string(::getpid()) + ".txt";
  {
    tgammaf_verify::output_file out;
    out.open(path, "list");
    tgammaf_verify::write_list(out, inputs, found, "a test");
    // The list is read back only once finish has reported success, and the scope ends the
    // output_file before the same path is opened for reading.
    ASSERT_TRUE(out.finish());
  }
  std::string error;
  std::optional<input_stream> in = input_stream::open(path, "list", error);
  ASSERT_TRUE(in.has_value()) << error;
  std::vector<tgammaf_verify::listed_range> ranges;
  ASSERT_TRUE(tgammaf_verify::parse_list(*in, ranges, error)) << error;
  // Removed before the comparisons, so that a mismatch in them leaves no file behind.
  std::remove(path.c_str());
  struct written {
    rounding_direction direction;
    std::uint32_t first, last, got, want;
  };
  // Input i is 0x3f800000 + 3i; the runs come by direction (up before down), then input.
  const written want[] = {
      {rounding_direction::upward, 0x3f800000u, 0x3f800006u, 0x3f7ffffeu, 0x3f7fffffu},
      {rounding_direction::upward, 0x3f800015u, 0x3f800015u, 0x3f7ffff0u, 0x3f7ffff1u},
      {rounding_direction::downward, 0x3f80000fu, 0x3f80000fu, 0x3f7ffff2u, 0x3f7ffff3u},
  };
  // The loop indexes want by the position in ranges, so a longer list would run past the array if
  // the test went on.
  ASSERT_EQ(ranges.size(), std::size(want));
  for (std::size_t k = 0; k < ranges.size(); ++k) {
    EXPECT_EQ(ranges[k].direction, want[k].direction) << k;
    EXPECT_EQ(ranges[k].first, want[k].first) << k;
    EXPECT_EQ(ranges[k].last, want[k].last) << k;
    EXPECT_EQ(ranges[k].got, want[k].got) << k;
    EXPECT_EQ(ranges[k].want, want[k].want) << k;
  }
}

TEST(ListReader, RefusesWhatItCannotReadExactly) {
  const std::string e = entry;
  const std::string long_line = std::string(1100, '#') + "\n";
  const std::string one_past_the_limit = std::string(tgammaf_verify::list_line_limit + 1, '#') + "\n";
  // The rows are mostly small departures from a valid entry. Width is judged by the digits
  // written, not by the value: 0x0041600000 would fit in 32 bits but has ten digits, and is
  // refused like 0x141600000. The prefix l:1 is the name given to the stream and the line number.
  const refusal cases[] = {
      {"up 0x141600000 0x141600000 0x4fb99467 0x4fb99466\n", "l:1: '0x141600000' is wider than 32 bits"},
      {"up 0x0041600000 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: '0x0041600000' is wider than 32 bits"},
      {"up 41600000 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: '41600000' is not a bit pattern"},
      {"up 0x 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: '0x' is not a bit pattern"},
      {"up 0x4160000g 0x41600000 0x4fb99467 0x4fb99466\n", "is not a bit pattern"},
      {"up -0x1 0x41600000 0x4fb99467 0x4fb99466\n", "is not a bit pattern"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99466 0x1\n", "l:1: trailing characters after the five fields"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99466x\n", "is not a bit pattern"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99466 \n", "one space apart"},
      {"up  0x41600000 0x41600000 0x4fb99467 0x4fb99466\n", "one space apart"},
      // Only a '#' makes a comment line: an indented entry is no comment, and no entry.
      {" up 0x41600000 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: not 'direction first last got correct'"},
      {"\tup 0x41600000 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: unknown direction '\\x09up'"},
      {"up 0x41600000 0x41600000 0x4fb99467\n", "one space apart"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99466# x\n", "a comment must follow the fields after a space"},
      {"sideways 0x41600000 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: unknown direction 'sideways'"},
      {"up 0x41600001 0x41600000 0x4fb99467 0x4fb99466\n", "l:1: the range ends before it starts"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99467\n", "l:1: the result it lists is the correctly rounded one"},
      {"up 0x41600000 0x41600000 0x4fb99467 0x4fb99466", "l:1: the last line has no newline"},
      {long_line.c_str(), "l:1: line longer than 1024 bytes"},
      {one_past_the_limit.c_str(), "l:1: line longer than 1024 bytes"},
  };
  for (const refusal& c : cases) {
    // A new stream, vector and error for each row, so that a message left by one row cannot
    // satisfy the next.
    input_stream in("l", c.text);
    std::vector<tgammaf_verify::listed_range> ranges;
    std::string error;
    EXPECT_FALSE(tgammaf_verify::parse_list(in, ranges, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
  // Entries of one direction must be apart; the same range in another direction is another
  // entry, and one of another direction between two that overlap hides nothing.
  const std::string twice = e + "\n# again\n" + e + "\n";
  // The first range, 0xb6072a60 to 0xb6072a70, contains the single input 0xb6072a66 of the second
  // without being equal to it, which is reported as an overlap and not as a repeat.
  const std::string overlapping = "nearest 0xb6072a60 0xb6072a70 0xc8f26dc6 0xc8f26dc5\n" + e + "\n";
  const std::string other_direction = e + "\nzero 0xb6072a66 0xb6072a66 0xc8f26dc6 0xc8f26dc5\n";
  // Comparing an entry only with the one just before it would miss this: the upward entry stands
  // between the two nearest ones that collide.
  const std::string overlapping_around_another_direction =
      "nearest 0xb6072a60 0xb6072a70 0xc8f26dc6 0xc8f26dc5\n"
      "up 0xb6072a61 0xb6072a61 0xc8f26dc6 0xc8f26dc5\n" +
      e + "\n";
  // Accepted: the upward ranges 1..3 and 4..4 touch but share no input, and the downward input 2
  // lies inside 1..3 only in another direction.
  const std::string interleaved_apart =
      "up 0x00000001 0x00000003 0x7f800000 0x7f7fffff\n"
      "down 0x00000002 0x00000002 0x7f7fffff 0x7f800000\n"
      "up 0x00000004 0x00000004 0x7f800000 0x7f7fffff\n";
  const refusal overlap_cases[] = {
      {twice.c_str(), "l:3: nearest repeats the entry of line 1"},
      {overlapping.c_str(), "l:2: nearest overlaps the entry of line 1"},
      {overlapping_around_another_direction.c_str(), "l:3: nearest overlaps the entry of line 1"},
      {other_direction.c_str(), ""},
      {interleaved_apart.c_str(), ""},
  };
  for (const refusal& c : overlap_cases) {
    input_stream in("l", c.text);
    std::vector<tgammaf_verify::listed_range> ranges;
    std::string error;
    // The table mixes both outcomes: a row with an empty message must be accepted, the others
    // refused. The search below then finds an empty message in whatever error holds, so for
    // accepted rows this line is the real check.
    EXPECT_EQ(tgammaf_verify::parse_list(in, ranges, error), *c.message == '\0') << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

const std::string heading = tgammaf_verify::digest_heading;
// Also compared whole with what digest_line writes, so the hashes keep their leading zeros and
// lowercase digits. Its count, 65536, is the largest the reader takes; 65537 is refused below.
constexpr char block_line[] = "zero 3f80 65536 0123456789abcdef fedcba9876543210";

TEST(DigestReader, ReadsWhatTheWriterWritesAndWritesItBackUnchanged) {
  // Joined slices repeat the heading.
  const std::string text =
      heading + "\n" + block_line + "\n" + heading + "\nup 0000 1 0000000000000000 ffffffffffffffff\n";
  input_stream in("g", text);
  tgammaf_verify::digest_map digests;
  std::string error;
  ASSERT_TRUE(tgammaf_verify::parse_digest(in, digests, error)) << error;
  ASSERT_EQ(digests.size(), 2u);
  // The block is written as hexadecimal text but looked up as a number, together with its
  // direction.
  const auto& [key, digest] = *digests.find({rounding_direction::toward_zero, 0x3f80});
  EXPECT_EQ(digest.count, 65536u);
  EXPECT_EQ(digest.exact, 0x0123456789abcdefu);
  EXPECT_EQ(digest.canonical, 0xfedcba9876543210u);
  EXPECT_EQ(tgammaf_verify::digest_line(key, digest), block_line);
  EXPECT_EQ(in.consumed(), text.size());
}

TEST(DigestReader, RefusesWhatItCannotReadExactly) {
  const std::string h = heading + "\n";
  const std::string hash = "0123456789abcdef";
  const std::string cases[][2] = {
      {"", "g is empty"},
      {h, "g holds no block digest"},
      {h + h, "g holds no block digest"},
      {std::string(block_line) + "\n", "g is not a digest file"},
      {h + "zero 13f80 1 " + hash + " " + hash + "\n", "g:2: the block '13f80' is not 4 lowercase hex digits"},
      {h + "zero 3F80 1 " + hash + " " + hash + "\n", "the block '3F80' is not 4 lowercase"},
      {h + "zero 3f8 1 " + hash + " " + hash + "\n", "the block '3f8' is not 4 lowercase"},
      {h + "zero 3f80 0 " + hash + " " + hash + "\n", "g:2: the count of inputs '0' is not a number from 1 to 65536"},
      {h + "zero 3f80 65537 " + hash + " " + hash + "\n", "the count of inputs '65537'"},
      {h + "zero 3f80 +1 " + hash + " " + hash + "\n", "the count of inputs '+1'"},
      {h + "zero 3f80 01 " + hash + " " + hash + "\n", "the count of inputs '01'"},
      {h + "zero 3f80 1 " + hash + "0 " + hash + "\n", "g:2: a hash is not 16 lowercase hex digits"},
      {h + "zero 3f80 1 " + hash + " " + hash.substr(1) + "\n", "a hash is not 16"},
      {h + "zero 3f80 1 " + hash + " " + hash + " x\n", "g:2: not 'direction block inputs"},
      {h + "zero 3f80 1 " + hash + " " + hash + " \n", "g:2: not 'direction block inputs"},
      {h + "sideways 3f80 1 " + hash + " " + hash + "\n", "g:2: unknown direction 'sideways'"},
      {h + "# another comment\n", "g:2: not 'direction block inputs"},
      {h + block_line + "\n" + block_line + "\n", "g:3: block 3f80 zero appears twice"},
      {h + block_line, "g:2: the last line has no newline"},
      {h + std::string(300, 'x') + "\n", "g:2: line longer than 256 bytes"},
  };
  for (const auto& [text, message] : cases) {
    input_stream in("g", text);
    tgammaf_verify::digest_map digests;
    std::string error;
    EXPECT_FALSE(tgammaf_verify::parse_digest(in, digests, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
  }
}

TEST(DumpHeader, ReadsWhatTheWriterWritesAndNothingBeyondIt) {
  const tgammaf_verify::dump_header written{
      0x3f800000u, 0x3f81ffffu, 61, {rounding_direction::upward, rounding_direction::to_nearest}};
  const std::string text = tgammaf_verify::dump_header_text(written);
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(text.rfind(tgammaf_verify::dump_magic, 0), 0u);
  // Two bytes beyond the header stand in for the results that follow it. The reader must leave
  // them unread, which the check of consumed at the end confirms.
  input_stream in("d", text + "\x3f\x80");
  tgammaf_verify::dump_header read;
  std::string error;
  ASSERT_TRUE(tgammaf_verify::parse_dump_header(in, read, error)) << error;
  EXPECT_TRUE(read == written);
  // From 0x3f800000 to 0x3f81ffff is a distance of 131071; divided by 61 that gives 2148 whole
  // steps, hence 2149 inputs, each with one result for each of the two directions.
  EXPECT_EQ(read.result_count(), 2149u * 2);
  EXPECT_EQ(in.consumed(), text.size());
}

TEST(DumpHeader, RefusesAHeaderThatIsNotExactlyTheWritersOne) {
  const tgammaf_verify::dump_header h{0x3f800000u, 0x3f81ffffu, 61, {rounding_direction::upward}};
  const std::string text = tgammaf_verify::dump_header_text(h);
  // Changes the first occurrence in a copy of the valid header. The text sought must be there:
  // otherwise find gives npos and replace throws.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string t = text;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  // The end 0x3f7fffff lies below the start, so the range would run backwards. 0x3F800000 names
  // the right value and is still refused, because only the writer's own spelling is accepted.
  const std::string cases[][2] = {
      {"", "the dump header is cut short"},
      {text.substr(0, text.size() - 1), "the dump header is cut short"},
      {replaced("# tgammaf-verify dump", "# tgammaf-verify dumb"), "d is not a dump"},
      {replaced("version 1", "version 2"), "reads dumps of version 1 only"},
      {replaced("0x3f81ffff", "0x13f81ffff"), "are not 'inputs FROM TO stride N'"},
      {replaced("0x3f81ffff", "0x3f7fffff"), "are not 'inputs FROM TO stride N'"},
      {replaced("stride 61", "stride 0"), "are not 'inputs FROM TO stride N'"},
      {replaced("stride 61", "stride 061"), "are not 'inputs FROM TO stride N'"},
      {replaced("0x3f800000", "0x3F800000"), "is not written as this program writes it"},
      {replaced("directions up", "directions up,up"), "are not a list of distinct ones"},
      {replaced("directions up", "directions up,"), "are not a list of distinct ones"},
      {replaced("directions up", "directions"), "are not a list of distinct ones"},
      {replaced("big-endian", "little-endian"), "layout line is not"},
  };
  for (const auto& [t, message] : cases) {
    input_stream in("d", t);
    tgammaf_verify::dump_header read;
    std::string error;
    EXPECT_FALSE(tgammaf_verify::parse_dump_header(in, read, error)) << t;
    EXPECT_NE(error.find(message), std::string::npos) << t << " gave: " << error;
  }
}

TEST(InputStream, BoundsALineAndHandsBackTheOneItLookedAt) {
  input_stream in("s", std::string(5000, 'a') + "\nrest");
  std::string line;
  EXPECT_EQ(in.read_line(line, 100), line_status::too_long);
  // A line that is too long hands back none of its characters.
  EXPECT_EQ(line.size(), 0u);
  input_stream again("s", "first\nsecond\n");
  ASSERT_EQ(again.read_line(line, 100), line_status::line);
  EXPECT_EQ(line, "first");
  again.unread_line(line);
  // Handing the line back returns its newline too: the count falls from the six bytes of the first
  // line to 0, not to 1.
  EXPECT_EQ(again.consumed(), 0u);
  ASSERT_EQ(again.read_line(line, 100), line_status::line);
  EXPECT_EQ(line, "first");
  ASSERT_EQ(again.read_line(line, 100), line_status::line);
  EXPECT_EQ(line, "second");
  // The newline that ends the last line does not start another, empty one.
  EXPECT_EQ(again.read_line(line, 100), line_status::end);
}

TEST(InputStream, RefusesWhatCannotBeAFileItReads) {
  // Two devices, a directory and a path that does not exist. Read as files, /dev/null would look
  // empty and /dev/zero would never end; open must refuse them all and name the path before the
  // reason.
  for (const char* path : {"/dev/null", "/dev/zero", "/", "/nonexistent/file"}) {
    std::string error;
    EXPECT_FALSE(input_stream::open(path, "list", error).has_value()) << path;
    EXPECT_EQ(error.rfind(std::string("cannot read the list ") + path + ": ", 0), 0u) << error;
  }
}

}  // namespace
}  // namespace tgammaf_tests
