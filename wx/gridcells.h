#pragma once
// The room a property grid's cells give their texts, as the grid draws them:
// a label after the indent of its depth below the margin and a gap of
// wxPG_XBEFORETEXT, a value after the same gap, each cell a pixel short of its
// column for the line between columns. (wx's own measure of a column's needs
// counts one indent and one gap more than it draws.)
class wxPGProperty;
class wxPropertyGridPage;
class wxString;

// The first column's width (from the margin) that shows the label whole.
int LabelColumnNeeded(const wxPropertyGridPage& page, wxPGProperty& property);
// The value column's width that shows `text` whole.
int ValueColumnNeeded(const wxPropertyGridPage& page, const wxString& text);
