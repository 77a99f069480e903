#pragma once
// The texts the program keeps in its own files: every string literal of its
// C++ sources (escapes decoded, adjacent literals joined as the compiler
// joins them, comments and character literals skipped) and every line of the
// data tables it embeds. Tests check what the screen can show of them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct SourceText {
    std::string file;   // relative to the tree's top
    int line = 0;       // where the text starts
    std::string bytes;  // as the program holds them (UTF-8 or GBK)
};

// The string literals of one C++ source, in order.
std::vector<SourceText> StringLiterals(std::string_view source, const std::string& file = {});

// The program's texts under `top`: the literals of app/, commands/, dialogs/,
// link/ and wx/, and the lines of res/.
std::vector<SourceText> ProgramTexts(const std::filesystem::path& top);
