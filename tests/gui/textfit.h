#pragma once
// Whether a window shows every text it holds whole, at the fonts it draws
// them in: each label (of a static text, a button, a check box) within the
// room the toolkit gave it, each edit's text within the edit's text area,
// each cell of a property grid and its category rows within their columns. Texts that do not fit
// are described, one a line.
#include <string>
#include <vector>

class wxWindow;

std::vector<std::string> CutTexts(wxWindow& top);

// The same as one message for a test's failure, empty when nothing is cut.
std::string DescribeCutTexts(wxWindow& top);
