/*
 * Turns the text of a ribbon table into a RibbonModel and looks up controls in the finished model.
 * ParseRibbonTable cuts the text into lines and hands them to a TableParser, which splits a line
 * into tokens and, by its first word, adds to the model or changes where later controls go. What a
 * line means depends on the lines before it, so they must be parsed in order; Finish comes last,
 * because it checks the model as a whole and moves it out. Faults start as a LineError without a
 * position and leave ParseRibbonTable as a RibbonTableError with the source name added.
 */
#include "app/ribbonmodel.h"

#include <charconv>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "app/productcodes.h"
#include "app/resources.h"

namespace {

// ---------------------------------------------------------------------------
// Tokens of one line: quoted texts, bare words, and the punctuation '=' and ','.

enum class TokenType { Word, Text, Equals, Comma };

// The type keeps quoted and bare forms apart: a quoted "=" is a Text and is not taken for
// punctuation. For a Text, value holds the content without its quotes and with escapes resolved.
struct Token {
    TokenType type;
    std::string value;
};

// Carries only a message, because the code that throws it does not know the line number. It does
// not derive from std::exception, so it has to be caught by its own type, as ParseRibbonTable
// does.
class LineError {
  public:
    explicit LineError(std::string message) : m_message(std::move(message)) {}
    const std::string& Message() const { return m_message; }

  private:
    std::string m_message;
};

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Splits at blanks, '=', ',' and quotes, so blanks around punctuation are optional: width=40 and
// width = 40 both give Word, Equals, Word. Dots do not split, which keeps 0..10 one word. A '#'
// has no special meaning here.
std::vector<Token> Tokenize(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (IsBlank(c)) {
            ++i;
        } else if (c == '=') {
            tokens.push_back({TokenType::Equals, "="});
            ++i;
        } else if (c == ',') {
            tokens.push_back({TokenType::Comma, ","});
            ++i;
        } else if (c == '"') {
            std::string text;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char t = line[i++];
                if (t == '"') {
                    closed = true;
                    break;
                }
                if (t == '\\') {
                    // The size test comes first, so a backslash at the very end of the line is
                    // reported instead of reading past it.
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        throw LineError("unknown escape in a text (use \\\" or \\\\)");
                    }
                    text += line[i++];
                } else {
                    text += t;
                }
            }
            if (!closed) {
                throw LineError("text is not closed by a double quote");
            }
            tokens.push_back({TokenType::Text, std::move(text)});
        } else {
            // The current character is no delimiter, so the word gets at least one character and
            // the outer loop is sure to advance.
            std::size_t end = i;
            while (end < line.size() && !IsBlank(line[end]) && line[end] != '=' &&
                   line[end] != ',' && line[end] != '"') {
                ++end;
            }
            tokens.push_back({TokenType::Word, std::string(line.substr(i, end - i))});
            i = end;
        }
    }
    return tokens;
}

// Accepts a word only if from_chars uses up all of it: 12 and -5 pass, while 12px, +5 and a number
// too large for int throw. An empty word can arrive from a range written as ..5 and throws too.
int ParseInt(const std::string& word, const char* what) {
    int value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    if (word.empty() || ec != std::errc() || ptr != last) {
        throw LineError(std::string(what) + " \"" + word + "\" is not a whole number");
    }
    return value;
}

// Zero passes here. ParseControl and ParseMenuItem decide whether they allow it, and a zero in the
// quick-access list fails in Finish, because Find returns null for it.
int ParseCommandId(const std::string& word) {
    const int id = ParseInt(word, "command id");
    if (id < 0 || id > 0xFFFF) {
        throw LineError("command id " + word + " is outside 0..65535");
    }
    return id;
}

// Needs capitals, digits or underscores throughout and ID at the front: ID_RUN2 passes, ID_Run and
// RUN_ID do not.
bool IsSymbol(const std::string& word) {
    if (word.empty()) {
        return false;
    }
    for (char c : word) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) {
            return false;
        }
    }
    return word.rfind("ID", 0) == 0;
}

// An empty result is not an error: ParseLine then goes on to try the word as a section statement.
std::optional<RibbonKind> KindFromKeyword(const std::string& word) {
    if (word == "button")
        return RibbonKind::Button;
    if (word == "check")
        return RibbonKind::CheckBox;
    if (word == "edit")
        return RibbonKind::Edit;
    if (word == "combo")
        return RibbonKind::Combo;
    if (word == "spin")
        return RibbonKind::Spin;
    if (word == "label")
        return RibbonKind::Label;
    if (word == "menu")
        return RibbonKind::MenuButton;
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The statement parser: keeps where controls go while the lines are read.

class TableParser {
  public:
    // Only a reference to the resolver is kept, so the resolver must outlive the parser.
    explicit TableParser(const RibbonListResolver& resolveList) : m_resolveList(resolveList) {}

    void ParseLine(std::string_view line);
    RibbonModel Finish();

  private:
    enum class Section { None, Application, TabRow, Category };

    // Read position in m_tokens. That pointer refers to a vector local to ParseLine, so the
    // helpers that use either member may run only during that call.
    std::size_t m_pos = 0;
    const std::vector<Token>* m_tokens = nullptr;

    const Token& Next(const char* expected);
    bool AtEnd() const { return m_pos >= m_tokens->size(); }
    std::string ExpectText(const char* what);
    std::string ExpectWord(const char* what);
    void ExpectEnd();
    void ReadItemList(std::vector<std::string>& items);

    void ParseControl(RibbonKind kind);
    void ParseAttributes(RibbonControl& control);
    void ParseMenuItem();
    void ParseMoreItems();
    std::vector<RibbonControl>* CurrentControls(const char* statement);

    RibbonModel m_model;
    // Decides which list CurrentControls hands out for the next control.
    Section m_section = Section::None;
    // These flags refuse a second statement of a kind the model has only one place for; categories
    // may repeat.
    bool m_haveApplication = false;
    bool m_haveTabRow = false;
    bool m_haveQuickAccess = false;
    // The control that "item" and "items" lines continue; null when the last
    // statement was not a control.
    RibbonControl* m_lastControl = nullptr;
    const RibbonListResolver& m_resolveList;
};

// Hands out the current token and steps past it. The text in expected serves only the message for
// a line that ends too early, which spares callers a test of their own. The reference is good only
// while the current line is being parsed.
const Token& TableParser::Next(const char* expected) {
    if (AtEnd()) {
        throw LineError(std::string("missing ") + expected);
    }
    return (*m_tokens)[m_pos++];
}

// Quotes are compulsory: a bare word throws even where it would make a fine label, while an empty
// quoted text passes.
std::string TableParser::ExpectText(const char* what) {
    const Token& token = Next(what);
    if (token.type != TokenType::Text) {
        throw LineError(std::string(what) + " must be a text in double quotes, found \"" +
                        token.value + "\"");
    }
    return token.value;
}

// The counterpart of ExpectText: keywords, ids and numbers must stand bare, so a quoted "12" is
// refused.
std::string TableParser::ExpectWord(const char* what) {
    const Token& token = Next(what);
    if (token.type != TokenType::Word) {
        throw LineError(std::string("expected ") + what + ", found \"" + token.value + "\"");
    }
    return token.value;
}

// Statements of fixed length finish with this, so a leftover token is reported instead of being
// dropped unnoticed.
void TableParser::ExpectEnd() {
    if (!AtEnd()) {
        throw LineError("unexpected \"" + (*m_tokens)[m_pos].value + "\" at the end of the line");
    }
}

// A list: "a","b",@Name,... (at least one element).
void TableParser::ReadItemList(std::vector<std::string>& items) {
    // Each round takes one element and goes on only if a comma follows. Any other token is left
    // unread, so further attributes can follow a list, while a comma at the end of the line makes
    // Next report a missing item. Elements are appended, so what items already holds is kept.
    while (true) {
        const Token& token = Next("an item");
        if (token.type == TokenType::Text) {
            items.push_back(token.value);
        } else if (token.type == TokenType::Word && token.value.size() > 1 &&
                   token.value.front() == '@') {
            const std::string name = token.value.substr(1);
            // An empty std::function counts as knowing no list; calling it would throw
            // std::bad_function_call.
            if (!m_resolveList || !m_resolveList(name, items)) {
                throw LineError("no item list named \"" + name + "\"");
            }
        } else {
            throw LineError("an item must be a text in double quotes or @ListName, found \"" +
                            token.value + "\"");
        }
        if (AtEnd() || (*m_tokens)[m_pos].type != TokenType::Comma) {
            return;
        }
        ++m_pos;  // the comma
    }
}

// Picks the list a new control goes into. Within a category that is the last panel of the last
// category, as only the newest ones are still open. The Category section is entered right after a
// category is stored, so back() has an element to return.
std::vector<RibbonControl>* TableParser::CurrentControls(const char* statement) {
    switch (m_section) {
        case Section::Application:
            return &m_model.applicationMenu;
        case Section::TabRow:
            return &m_model.tabRow;
        case Section::Category:
            if (m_model.categories.back().panels.empty()) {
                throw LineError(std::string(statement) + " before the first panel of category \"" +
                                m_model.categories.back().name + "\"");
            }
            return &m_model.categories.back().panels.back().controls;
        case Section::None:
            break;
    }
    throw LineError(std::string(statement) + " outside an application menu, tab row or category");
}

// Reads attributes in any order until the line ends. The control's kind must be set beforehand,
// because requireKind checks depend on it. Attributes with a value may be given once; the bare
// flags may be repeated, which changes nothing.
void TableParser::ParseAttributes(RibbonControl& control) {
    bool seenWidth = false, seenText = false, seenRange = false, seenItems = false,
         seenTitle = false;
    auto once = [](bool& seen, const std::string& name) {
        if (seen) {
            throw LineError("attribute " + name + " given twice");
        }
        seen = true;
    };
    auto expectEquals = [this](const std::string& name) {
        // The temporary string lasts until the end of this statement, and Next uses the pointer
        // only during its call.
        const Token& token = Next(("'=' after " + name).c_str());
        if (token.type != TokenType::Equals) {
            throw LineError("expected '=' after " + name);
        }
    };
    auto requireKind = [](bool ok, const std::string& name, const char* kinds) {
        if (!ok) {
            throw LineError("attribute " + name + " applies only to " + kinds);
        }
    };

    while (!AtEnd()) {
        const std::string name = ExpectWord("an attribute");
        if (name == "width") {
            once(seenWidth, name);
            expectEquals(name);
            control.width = ParseInt(ExpectWord("a width"), "width");
            // A width of 0 stands for the default in RibbonControl, which the table gets by
            // leaving the attribute out.
            if (control.width <= 0) {
                throw LineError("width must be positive");
            }
        } else if (name == "text") {
            once(seenText, name);
            expectEquals(name);
            control.text = ExpectText("the text");
        } else if (name == "range") {
            once(seenRange, name);
            requireKind(control.kind == RibbonKind::Spin, name, "spin controls");
            expectEquals(name);
            const std::string range = ExpectWord("a range min..max");
            // The first pair of dots separates the bounds: -10..20 gives -10 and 20. With 1...5
            // the second part is .5, which ParseInt refuses. Equal bounds such as 5..5 are
            // accepted.
            const std::size_t dots = range.find("..");
            if (dots == std::string::npos) {
                throw LineError("range \"" + range + "\" is not written as min..max");
            }
            control.minValue = ParseInt(range.substr(0, dots), "range minimum");
            control.maxValue = ParseInt(range.substr(dots + 2), "range maximum");
            if (control.minValue > control.maxValue) {
                throw LineError("range \"" + range + "\" has its minimum above its maximum");
            }
            control.hasRange = true;
        } else if (name == "items") {
            once(seenItems, name);
            requireKind(control.kind == RibbonKind::Combo, name, "combo controls");
            expectEquals(name);
            ReadItemList(control.items);
        } else if (name == "title") {
            once(seenTitle, name);
            requireKind(control.kind == RibbonKind::MenuButton, name, "menu buttons");
            expectEquals(name);
            control.menuTitle = ExpectText("the title");
        } else if (name == "editbox") {
            requireKind(control.kind == RibbonKind::Combo, name, "combo controls");
            control.hasEditBox = true;
        } else if (name == "nohandler") {
            control.noHandler = true;
        } else if (name == "bottom") {
            // This one tests the section instead of the kind, because it depends on where the
            // control stands.
            requireKind(m_section == Section::Application, name, "the application menu");
            control.onBottomBar = true;
        } else {
            throw LineError("unknown attribute \"" + name + "\"");
        }
    }
}

// Reads id, symbol, label and attributes in that order, as in: spin 120 ID_SPEED "Speed"
// range=0..100. The target list is looked up first, so a misplaced control is reported as such
// before its details are read. The control is built locally and stored only once its checks have
// passed.
void TableParser::ParseControl(RibbonKind kind) {
    std::vector<RibbonControl>* controls = CurrentControls("a control");
    RibbonControl control;
    control.kind = kind;
    control.id = ParseCommandId(ExpectWord("a command id"));
    const std::string symbol = ExpectWord("a symbol or -");
    if (symbol != "-" && !IsSymbol(symbol)) {
        throw LineError("symbol \"" + symbol + "\" is neither - nor an ID... name");
    }
    control.symbol = symbol == "-" ? "" : symbol;
    control.label = ExpectText("the label");
    ParseAttributes(control);
    // Id 0 means that the control issues no command. A menu button can do without one, since its
    // sub-items bring their own ids.
    if (control.id == 0 && kind != RibbonKind::MenuButton) {
        throw LineError("only a menu button may have command id 0");
    }
    if (kind == RibbonKind::Spin && !control.hasRange) {
        throw LineError("a spin control needs range=min..max");
    }
    controls->push_back(std::move(control));
    // Taken after the insertion, because push_back may move the vector's elements and leave an
    // older pointer dangling.
    m_lastControl = &controls->back();
}

// Adds a sub-item to the menu button that the preceding control line created. It leaves
// m_lastControl alone, so any number of item lines can follow one button.
void TableParser::ParseMenuItem() {
    if (m_lastControl == nullptr || m_lastControl->kind != RibbonKind::MenuButton) {
        throw LineError("item without a menu button above it");
    }
    RibbonControl item;
    item.kind = RibbonKind::Button;
    item.id = ParseCommandId(ExpectWord("a command id"));
    if (item.id == 0) {
        throw LineError("a menu item needs a command id other than 0");
    }
    const std::string symbol = ExpectWord("a symbol or -");
    if (symbol != "-" && !IsSymbol(symbol)) {
        throw LineError("symbol \"" + symbol + "\" is neither - nor an ID... name");
    }
    item.symbol = symbol == "-" ? "" : symbol;
    item.label = ExpectText("the label");
    ExpectEnd();
    // Label, id and sub-item are appended together, so that one index fits all three lists. The
    // move has to come last, since the label and id are still read from item before it.
    m_lastControl->items.push_back(item.label);
    m_lastControl->itemIds.push_back(item.id);
    m_lastControl->subItems.push_back(std::move(item));
}

// Extends the list the combo already has from its items attribute or from earlier items lines, so
// a long list can be spread over several lines.
void TableParser::ParseMoreItems() {
    if (m_lastControl == nullptr || m_lastControl->kind != RibbonKind::Combo) {
        throw LineError("items without a combo above it");
    }
    ReadItemList(m_lastControl->items);
    ExpectEnd();
}

// Chooses by the first word. Continuation lines and controls return early, before m_lastControl is
// cleared; the remaining statements open a section or fill in the model directly.
void TableParser::ParseLine(std::string_view line) {
    const std::vector<Token> tokens = Tokenize(line);
    if (tokens.empty()) {
        return;
    }
    m_tokens = &tokens;
    m_pos = 0;
    const std::string keyword = ExpectWord("a statement keyword");

    if (keyword == "item") {
        ParseMenuItem();
        return;
    }
    if (keyword == "items") {
        ParseMoreItems();
        return;
    }
    if (auto kind = KindFromKeyword(keyword)) {
        ParseControl(*kind);
        return;
    }

    // Cleared before the statement is read, so that an item line after, say, a panel line is
    // refused instead of joining a control further up.
    m_lastControl = nullptr;
    if (keyword == "application") {
        if (m_haveApplication) {
            throw LineError("a second application menu");
        }
        m_haveApplication = true;
        m_model.applicationButton = ExpectText("the application button's name");
        ExpectEnd();
        m_section = Section::Application;
    } else if (keyword == "recent") {
        if (m_section != Section::Application) {
            throw LineError("recent outside the application menu");
        }
        m_model.recentFilesLabel = ExpectText("the recent-file list's label");
        // The tokenizer splits width=200 into three tokens, which are read singly here;
        // ParseAttributes does not fit, because it fills a control and this statement makes none.
        if (ExpectWord("width=") != "width" || Next("'='").type != TokenType::Equals) {
            throw LineError("recent needs width=<n>");
        }
        m_model.recentFilesWidth = ParseInt(ExpectWord("a width"), "width");
        ExpectEnd();
    } else if (keyword == "quickaccess") {
        if (m_haveQuickAccess) {
            throw LineError("a second quickaccess line");
        }
        m_haveQuickAccess = true;
        if (AtEnd()) {
            throw LineError("quickaccess without command ids");
        }
        while (!AtEnd()) {
            // Only the number range is checked now, as the control with this id may come further
            // down the table. Finish checks that it exists.
            m_model.quickAccess.push_back(ParseCommandId(ExpectWord("a command id")));
        }
        // Closes the open section, so a control line directly after this one is an error.
        m_section = Section::None;
    } else if (keyword == "tabrow") {
        if (m_haveTabRow) {
            throw LineError("a second tab row");
        }
        m_haveTabRow = true;
        ExpectEnd();
        m_section = Section::TabRow;
    } else if (keyword == "category") {
        RibbonCategory category;
        category.name = ExpectText("the category name");
        ExpectEnd();
        m_model.categories.push_back(std::move(category));
        m_section = Section::Category;
    } else if (keyword == "panel") {
        if (m_section != Section::Category) {
            throw LineError("panel outside a category");
        }
        RibbonPanel panel;
        panel.name = ExpectText("the panel name");
        ExpectEnd();
        m_model.categories.back().panels.push_back(std::move(panel));
    } else {
        throw LineError("unknown statement \"" + keyword + "\"");
    }
}

// Makes the checks that need the whole table. Its errors concern no single line, so they are
// reported without a line number. The model is moved out at the end, which leaves the parser used
// up.
RibbonModel TableParser::Finish() {
    if (m_model.categories.empty()) {
        throw LineError("the table holds no category");
    }
    for (const RibbonCategory& category : m_model.categories) {
        if (category.panels.empty()) {
            throw LineError("category \"" + category.name + "\" has no panel");
        }
    }
    // Every quick-access command must be a command of the ribbon.
    for (int id : m_model.quickAccess) {
        if (m_model.Find(id) == nullptr) {
            throw LineError("quick-access command " + std::to_string(id) +
                            " is on no control of the ribbon");
        }
    }
    // Returning a member does not move it by itself; without std::move the whole model would be
    // copied.
    return std::move(m_model);
}

bool ResolveProductLists(std::string_view name, std::vector<std::string>& items) {
    const std::vector<std::string>* list = nullptr;
    if (name == "RegionList") {
        list = &RegionListItems();
    } else if (name == "ControllerTypeNameTable") {
        list = &ControllerTypeNameTable();
    }
    if (list == nullptr) {
        return false;
    }
    // Inserting at the end keeps the written order: "a",@RegionList,"b" puts the region names
    // between a and b.
    items.insert(items.end(), list->begin(), list->end());
    return true;
}

// Searches depth first: a control is tested before its sub-items, and those before the next
// control. The pointer leads into the given vector and is good only until that vector changes.
const RibbonControl* FindIn(const std::vector<RibbonControl>& controls, int id) {
    for (const RibbonControl& control : controls) {
        if (control.id == id) {
            return &control;
        }
        if (const RibbonControl* item = FindIn(control.subItems, id)) {
            return item;
        }
    }
    return nullptr;
}

// Collects a control ahead of its sub-items, the order in which FindIn visits them; the two must
// stay in step.
void CollectControls(const RibbonControl& control, std::vector<const RibbonControl*>& out) {
    out.push_back(&control);
    for (const RibbonControl& item : control.subItems) {
        CollectControls(item, out);
    }
}

}  // namespace

// Walks the text line by line and counts skipped lines as well, so a fault on the third line is
// reported as 3 even if the first two are comments.
RibbonModel ParseRibbonTable(std::string_view text, std::string_view sourceName,
                             const RibbonListResolver& resolveList) {
    TableParser parser(resolveList);
    std::size_t lineNumber = 0;
    std::size_t start = 0;
    try {
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) {
                end = text.size();
            }
            std::string_view line = text.substr(start, end - start);
            ++lineNumber;
            // Advanced before the line is examined, so the continue below cannot meet the same
            // line again. After a last line without a newline, start is one past the size, which
            // also ends the loop.
            start = end + 1;
            // With CRLF line ends the '\r' would otherwise stick to the last word, as the
            // tokenizer does not treat it as a blank.
            if (!line.empty() && line.back() == '\r') {
                line.remove_suffix(1);
            }
            std::size_t first = 0;
            while (first < line.size() && IsBlank(line[first])) {
                ++first;
            }
            // A comment may be indented but must have the line to itself, because the tokenizer
            // knows no comments.
            if (first == line.size() || line[first] == '#') {
                continue;
            }
            parser.ParseLine(line);
        }
    } catch (const LineError& error) {
        throw RibbonTableError(std::string(sourceName) + ":" + std::to_string(lineNumber) + ": " +
                               error.Message());
    }
    try {
        return parser.Finish();
    } catch (const LineError& error) {
        throw RibbonTableError(std::string(sourceName) + ": " + error.Message());
    }
}

// Parses on the first call and returns the same model from then on. If parsing throws, the static
// stays uninitialized and the next call tries again. A missing resource surfaces as
// std::out_of_range, not as RibbonTableError.
const RibbonModel& MainRibbon() {
    static const RibbonModel model =
        ParseRibbonTable(EmbeddedResource("ribbon.txt"), "ribbon.txt", ResolveProductLists);
    return model;
}

// Binary mode passes line ends through unchanged, and the parser copes with both forms. An empty
// file opens without error but then fails in Finish for want of a category.
RibbonModel LoadRibbonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw RibbonTableError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string name = std::filesystem::path(path).filename().string();
    return ParseRibbonTable(text.str(), name, ResolveProductLists);
}

// The pointers lead into this model, so they become invalid when it is destroyed or its control
// lists change. The order of the three loops must match Find.
std::vector<const RibbonControl*> RibbonModel::AllControls() const {
    std::vector<const RibbonControl*> all;
    for (const RibbonCategory& category : categories) {
        for (const RibbonPanel& panel : category.panels) {
            for (const RibbonControl& control : panel.controls) {
                CollectControls(control, all);
            }
        }
    }
    for (const RibbonControl& control : applicationMenu) {
        CollectControls(control, all);
    }
    for (const RibbonControl& control : tabRow) {
        CollectControls(control, all);
    }
    return all;
}

const RibbonControl* RibbonModel::Find(int id) const {
    // Several menu buttons may have id 0, so a search for it would return whichever came first.
    if (id == 0) {
        return nullptr;
    }
    for (const RibbonCategory& category : categories) {
        for (const RibbonPanel& panel : category.panels) {
            if (const RibbonControl* control = FindIn(panel.controls, id)) {
                return control;
            }
        }
    }
    if (const RibbonControl* control = FindIn(applicationMenu, id)) {
        return control;
    }
    return FindIn(tabRow, id);
}
