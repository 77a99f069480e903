// The collector of the program's own texts, which the GUI tests check
// against the fonts: a literal it misses would go unchecked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/sourcetexts.h"

namespace {

struct LiteralCase {
    const char* source;
    std::vector<std::string> literals;
};

TEST(SourceTexts, FindsEveryStringLiteralAsTheCompilerReadsIt) {
    const LiteralCase cases[] = {
        {R"(f("abc");)", {"abc"}},
        {R"(x = "a\"b\\c\n";)", {"a\"b\\c\n"}},
        // A hex escape takes every hex digit after it; a new literal ends it.
        {R"(s = "\xA1\xE6" "C";)",
         {"\xA1\xE6"
          "C"}},
        {R"(s = "A\xFF" "B", "D";)",
         {"A\xFF"
          "B",
          "D"}},
        {R"(s = "\101\0602";)", {"A02"}},
        {"s = \"\xE5\x88\xB7\xE6\x96\xB0\";", {"\xE5\x88\xB7\xE6\x96\xB0"}},  // UTF-8 as it stands
        // Joined across lines and comments, as adjacent literals are.
        {"s = \"one\"\n    // note\n    \"two\";", {"onetwo"}},
        {"s = \"one\" /* \"not\" */ \"two\";", {"onetwo"}},
        // Comments and character literals hold no texts.
        {"// \"not a text\"\nc = '\"'; d = '\\''; e = \"yes\";", {"yes"}},
        {"/* \"no\" */ n = 1'000; t = \"ok\";", {"ok"}},
        {R"x(r = R"(raw "quoted" \x41)";)x", {R"(raw "quoted" \x41)"}},
        {R"x(r = R"tag(a)" b)tag";)x", {"a)\" b"}},
        {"f(\"a\", \"b\");", {"a", "b"}},
        {"#include \"app/x.h\"\nint i;", {"app/x.h"}},
    };
    for (const LiteralCase& c : cases) {
        std::vector<std::string> found;
        for (const SourceText& t : StringLiterals(c.source)) found.push_back(t.bytes);
        EXPECT_EQ(found, c.literals) << c.source;
    }
}

TEST(SourceTexts, ATextKeepsTheLineItStartsOn) {
    const std::vector<SourceText> texts =
        StringLiterals("a\n\"one\"\n/*\n*/ b = \"two\"\n\"three\";", "f.cpp");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].line, 2);
    EXPECT_EQ(texts[1].line, 4);
    EXPECT_EQ(texts[1].bytes, "twothree");
    EXPECT_EQ(texts[1].file, "f.cpp");
}

}  // namespace
