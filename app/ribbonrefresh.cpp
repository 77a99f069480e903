/*
 * Writes controller values to the ribbon controls named by the setting rows and skips values that
 * are already shown. Rows with an equal value source form a group, and each group has one shown
 * copy in the view. Run compares that copy with the current value, writes the rows when they
 * differ and then updates the copy. Show enters from the other side: it writes a typed value to
 * the group's rows and records it as shown.
 */
#include "app/ribbonrefresh.h"

#include <cmath>
#include <unordered_map>
#include <vector>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "app/propertiespane.h"
#include "app/ribbonmodel.h"
#include "app/statusbar.h"
#include "link/livetext.h"

// Gives the combo item to select for a pin code: code 1 selects item 10. Codes 9, 14 and 15 share
// item 13, so the table cannot be inverted.
const int IoPinIndexTable[16] = {0, 10, 7, 3, 8, 6, 2, 4, 12, 13, 1, 9, 5, 11, 13, 13};

namespace {

constexpr int kPolePairsRescale = 16;

// Numbers the groups by first appearance: rows with the sources A, B, A and none get 0, 1, 0 and
// -1, and groupCount becomes 2.
struct RowIndex {
    std::vector<int> groupOfRow;  // per row of SettingRows(), -1 without a value
    int groupCount = 0;
    std::unordered_map<int, size_t> rowOfId;

    RowIndex() {
        const auto rows = SettingRows();
        groupOfRow.assign(rows.size(), -1);
        for (size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != 0)
                rowOfId.emplace(rows[i].id, i);
            if (!rows[i].value.IsSet())
                continue;
            for (size_t j = 0; j < i; ++j) {
                if (groupOfRow[j] >= 0 && rows[j].value == rows[i].value) {
                    groupOfRow[i] = groupOfRow[j];
                    break;
                }
            }
            if (groupOfRow[i] < 0)
                groupOfRow[i] = groupCount++;
        }
    }
};

// Built on the first call and kept, so it holds only as long as the setting rows stay the same.
const RowIndex& Index() {
    static const RowIndex index;
    return index;
}

// Works only for a reference to an element of SettingRows() itself; a copied row would give a
// meaningless number.
size_t RowNumber(const SettingRow& row) {
    return static_cast<size_t>(&row - SettingRows().data());
}

// The part of the value a row shows: the whole value, or its bit field.
double FieldOf(const SettingRow& row, double value) {
    if (row.refresh.bitCount == 0)
        return value;
    // The step through long long keeps the low bits of a negative value, where a direct cast from
    // double to unsigned would be undefined. For example, 180 with firstBit 4 and bitCount 2 gives
    // 11 after the shift and 3 after the mask.
    const auto bits = static_cast<unsigned>(static_cast<long long>(value));
    const unsigned mask = (1u << row.refresh.bitCount) - 1u;
    return static_cast<double>((bits >> row.refresh.firstBit) & mask);
}

bool SameShown(double value, double shown) {
    return value == shown;  // the never-shown copy (NaN) equals nothing
}

}  // namespace

const SettingRow* FindSettingRow(int id) {
    const auto& rows = Index().rowOfId;
    const auto it = rows.find(id);
    return it == rows.end() ? nullptr : &SettingRows()[it->second];
}

int ShownGroupOf(const SettingRow& row) {
    const size_t n = RowNumber(row);
    return n < Index().groupOfRow.size() ? Index().groupOfRow[n] : -1;
}

int ShownGroupCount() {
    return Index().groupCount;
}

// The first row of a group supplies the starting copy, and initialShown of its later rows is
// ignored.
std::vector<double> InitialShownCopies() {
    std::vector<double> shown(static_cast<size_t>(ShownGroupCount()), kShownNever);
    std::vector<bool> set(shown.size(), false);
    for (const SettingRow& row : SettingRows()) {
        const int group = ShownGroupOf(row);
        if (group < 0 || set[group])
            continue;
        shown[group] = row.refresh.initialShown;
        set[group] = true;
    }
    return shown;
}

// From 16 pole pairs on the speed is rescaled: 3000 with 20 pairs gives 600, while with 15 it
// stays 3000. Multiplying before dividing keeps the precision, and the threshold rules out a
// division by zero.
int DisplayedSpeedOf(int speed, int polePairs) {
    return polePairs >= kPolePairsRescale ? speed * 4 / polePairs : speed;
}

CRibbonRefresh::CRibbonRefresh(CKestroView& view) : m_view(view), m_ctrl(view.m_ctrl) {}

IRibbon* CRibbonRefresh::Ribbon() const {
    return m_view.m_frame.m_pRibbon;
}

void CRibbonRefresh::Text(int id, const std::string& text) {
    if (IRibbon* ribbon = Ribbon())
        ribbon->SetText(id, text);
}

void CRibbonRefresh::Item(int id, int index) {
    if (IRibbon* ribbon = Ribbon())
        ribbon->SetSelection(id, index);
}

void CRibbonRefresh::Label(int id, const std::string& label) {
    if (IRibbon* ribbon = Ribbon())
        ribbon->SetLabel(id, label);
}

void CRibbonRefresh::Pane(int paneId, const std::string& text) {
    if (IStatusBar* bar = m_view.m_frame.m_pStatusBar)
        bar->SetPaneText(paneId, text);
}

void CRibbonRefresh::Property(int group, int subItem, const std::string& value) {
    if (IPropertiesPane* pane = m_view.m_frame.m_pPropertiesPane)
        pane->SetSubItemValue(group, subItem, value);
}

void CRibbonRefresh::PropertyName(int group, int subItem, const std::string& name) {
    if (IPropertiesPane* pane = m_view.m_frame.m_pPropertiesPane)
        pane->SetSubItemName(group, subItem, name);
}

double& CRibbonRefresh::Shown(int id) {
    return m_view.ShownCopy(id);
}

// Does nothing for an id without a row or value. Rows with a rule or without a routine are left
// out. As the copy now holds the typed value, Run writes these rows again only when the
// controller's value differs from it.
void CRibbonRefresh::Show(int id, double value) {
    const SettingRow* found = FindSettingRow(id);
    const int group = found ? ShownGroupOf(*found) : -1;
    if (group < 0)
        return;
    m_view.m_shown[static_cast<size_t>(group)] = value;
    m_view.m_shownFrom[static_cast<size_t>(group)] = ShownFrom::Typed;
    const auto rows = SettingRows();
    const auto& groups = Index().groupOfRow;
    for (size_t i = 0; i < rows.size(); ++i) {
        const RefreshSpec& spec = rows[i].refresh;
        if (groups[i] == group && spec.routine != RefreshRoutine::None && !spec.rule)
            Write(rows[i], value, true);
    }
}

void CRibbonRefresh::Write(const SettingRow& row, double value, bool given) {
    const RefreshSpec& spec = row.refresh;
    const double field = FieldOf(row, value);
    // The string behind stateText does not come from the value passed in, so a given value is
    // formatted here instead.
    if (given && spec.show == ShowAs::Text) {
        Text(row.id, FormatPrintf(spec.format, field * spec.mul / spec.div));
        return;
    }
    switch (spec.show) {
        case ShowAs::Number:
            Text(row.id, FormatPrintf(spec.format, field * spec.mul / spec.div));
            break;
        case ShowAs::Item:
            Item(row.id, static_cast<int>(field));
            break;
        case ShowAs::PinItem: {
            const int code = static_cast<int>(field);
            // A code outside the table leaves the combo's selection as it was.
            if (code >= 0 && code < 16)
                Item(row.id, IoPinIndexTable[code]);
            break;
        }
        case ShowAs::Text:
            Text(row.id, m_ctrl.*spec.stateText);
            break;
        case ShowAs::Custom:
            Text(row.id, spec.custom(m_view, static_cast<int>(field)));
            break;
        case ShowAs::CustomItem:
            Item(row.id, spec.customItem(static_cast<int>(field)));
            break;
    }
}

void CRibbonRefresh::Run(RefreshRoutine routine) {
    const auto rows = SettingRows();
    const auto& groups = Index().groupOfRow;
    for (size_t i = 0; i < rows.size(); ++i) {
        const SettingRow& row = rows[i];
        const RefreshSpec& spec = row.refresh;
        if (spec.routine != routine)
            continue;
        // A rule takes over its row completely; the row's when and value are not consulted here.
        if (spec.rule) {
            spec.rule(*this);
            continue;
        }
        if (spec.when == RefreshWhen::EachCycle) {
            // A text row that is written every cycle needs no value.
            Write(row, row.value.IsSet() ? row.value.Get(m_ctrl) : 0);
            continue;
        }
        if (!row.value.IsSet())
            continue;
        // A group's first row decides for the rows of the group that follow it.
        const int group = groups[i];
        if (i > 0 && groups[i - 1] == group && rows[i - 1].refresh.routine == routine &&
            rows[i - 1].refresh.when == RefreshWhen::OnChange)
            continue;
        const double value = row.value.Get(m_ctrl);
        double& shown = m_view.m_shown[static_cast<size_t>(group)];
        if (SameShown(value, shown))
            continue;
        // Covers the unbroken run of rows with this group and routine, so rows sharing a value
        // must be neighbours in the table to be updated together.
        for (size_t k = i;
             k < rows.size() && groups[k] == group && rows[k].refresh.routine == routine &&
             rows[k].refresh.when == RefreshWhen::OnChange && !rows[k].refresh.rule;
             ++k)
            Write(rows[k], value);
        // Because shown is a reference, this updates the view's copy. It happens before also runs,
        // so the follow-up step finds the new value recorded; only the first row's also is called.
        shown = value;
        m_view.m_shownFrom[static_cast<size_t>(group)] = ShownFrom::Received;
        if (spec.also)
            spec.also(*this);
    }
}
