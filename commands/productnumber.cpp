// The "SerialNumber" panel of the "Comm" category: the controller's product
// number (region code, controller type code, date, sequence) and the two lists
// that decode it. Picking a region or a type rewrites that part of the view's
// copy of the number; nothing here sends the number to the controller.
#include <cctype>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/productcodes.h"
#include "app/ribbonmodel.h"

namespace {

// Where the codes stand in the 20 characters of a number.
constexpr size_t kRegionFirst = 0;
constexpr size_t kTypeFirst = 5;
// A shorter text in the Serialnumber edit cannot be a number at all.
constexpr size_t kSerialTextMinLength = 8;

// The table order is the tie-break: a number holding two codes shows the one
// with the lower index, wherever in the text it stands.
int FindFirstCode(const std::vector<std::string>& table, const std::string& text) {
    for (size_t i = 0; i < table.size(); ++i) {
        if (text.find(table[i]) != std::string::npos)
            return static_cast<int>(i);
    }
    return static_cast<int>(table.size());
}

std::string Trimmed(const std::string& text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t first = 0;
    size_t last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

// The picked code of `table` replaces its characters of the number; the list
// shows the whole new number until the refresh selects the decoded item again.
// The last (no-match) item or no selection changes nothing.
void PutPickedCode(CKestroView& view, int listId, const std::vector<std::string>& table,
                   size_t first) {
    IRibbon* ribbon = view.m_frame.m_pRibbon;
    if (!ribbon)
        return;
    const int picked = ribbon->GetSelection(listId);
    if (picked < 0 || picked >= static_cast<int>(table.size()))
        return;
    std::string& number = view.m_ctrl.m_strProductNumber;
    const std::string& code = table[static_cast<size_t>(picked)];
    if (number.size() < first + code.size())
        number.resize(first + code.size(), ' ');
    number.replace(first, code.size(), code);
    ribbon->SetText(listId, number);
    view.m_ctrl.m_strProductNumberShown = number;
}

}  // namespace

void CKestroView::RegisterProductNumberCommands() {
    m_commands.Add(ID_EDIT_SERIALNUMBER, [this] { OnEditSerialnumber(); });
    m_commands.Add(ID_COMBO_CITY2, [this] { OnComboCity2(); });
    m_commands.Add(ID_COMBO_PROV, [this] { OnComboProv(); });
}

int CKestroView::FindRegionIndex(std::string text) const {
    return FindFirstCode(RegionCodeTable(), text);
}

int CKestroView::FindControllerTypeIndex(std::string text) const {
    return FindFirstCode(ControllerTypeCodeTable(), text);
}

void CKestroView::OnEditSerialnumber() {
    IRibbon* ribbon = m_frame.m_pRibbon;
    if (!ribbon)
        return;
    // A longer text stays as typed, unstored, until the refresh next writes
    // the number.
    if (Trimmed(ribbon->GetText(ID_EDIT_SERIALNUMBER)).size() < kSerialTextMinLength)
        ribbon->SetText(ID_EDIT_SERIALNUMBER, m_ctrl.m_strProductNumber);
}

void CKestroView::OnComboCity2() {
    PutPickedCode(*this, ID_COMBO_CITY2, RegionCodeTable(), kRegionFirst);
}

void CKestroView::OnComboProv() {
    PutPickedCode(*this, ID_COMBO_PROV, ControllerTypeCodeTable(), kTypeFirst);
}
