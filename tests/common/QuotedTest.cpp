#include "Quoted.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What an error shows of an argument: never a control character, never a long line.
TEST(QuotedTest, EscapesAndCuts)
{
    const std::string Long(200, 'x');
    EXPECT_EQ(Quoted("18"), "'18'");
    EXPECT_EQ(Quoted("it's"), "'it\\'s'");
    EXPECT_EQ(Quoted("a\\b"), "'a\\\\b'");
    EXPECT_EQ(Quoted("\x1b[31mred\t\n\x7f"), "'\\x1B[31mred\\t\\n\\x7F'");
    EXPECT_EQ(Quoted("caf\xc3\xa9"), "'caf\\xC3\\xA9'");
    EXPECT_EQ(Quoted(std::string_view("a\0b", 3)), "'a\\x00b'");
    EXPECT_EQ(Quoted(Long), "'" + std::string(40, 'x') + "...'");
    EXPECT_EQ(Quoted(Long, 200), "'" + Long + "'");
}

// What a message shows: the same escapes, no quotes, and whole unless asked.
TEST(QuotedTest, EscapedKeepsMessagesWholeOnOneLine)
{
    const std::string Long(200, 'x');
    EXPECT_EQ(Escaped("dir '/no/\x1b[2J'\nnext"), "dir '/no/\\x1B[2J'\\nnext");
    EXPECT_EQ(Escaped("a\\x1B b"), "a\\\\x1B b");
    EXPECT_EQ(Escaped("caf\xc3\xa9 \x9b"
                      "31m"),
              "caf\\xC3\\xA9 \\x9B31m");
    EXPECT_EQ(Escaped(Long), Long);
    EXPECT_EQ(Escaped(Long, 10), std::string(10, 'x') + "...");
}

} // namespace
