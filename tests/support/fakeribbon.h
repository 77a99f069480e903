#pragma once
// A ribbon without a display: the controls of a ribbon table held in maps, so
// command and refresh tests can type into edits, pick combo items and read back
// what the code under test wrote.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ribbonmodel.h"

class FakeRibbon : public IRibbon {
  public:
    // Holds every control of the model; edits start with their initial text,
    // combos with no selection, checks off, everything enabled.
    explicit FakeRibbon(const RibbonModel& model = MainRibbon());

    bool Has(int id) const override;
    std::string GetText(int id) const override;
    void SetText(int id, const std::string& text) override;
    int GetSelection(int id) const override;
    // Like the ribbon's combo: an index at or beyond the item count leaves the
    // combo unchanged, a negative one clears it; a picked item's text is shown.
    void SetSelection(int id, int index) override;
    bool GetCheck(int id) const override;
    void SetCheck(int id, bool checked) override;
    void Enable(int id, bool enabled) override;
    void SetLabel(int id, const std::string& label) override;

    bool IsEnabled(int id) const;
    // How often code wrote the control's text or selection.
    int Writes(int id) const {
        const auto it = m_writes.find(id);
        return it == m_writes.end() ? 0 : it->second;
    }
    std::string GetLabel(int id) const;
    // Ids that were asked for or written although the table has no such control.
    const std::vector<int>& UnknownIds() const { return m_unknownIds; }

  private:
    bool Known(int id) const;

    const RibbonModel& m_model;
    std::set<int> m_ids;
    std::map<int, std::string> m_texts;
    std::map<int, int> m_writes;
    std::map<int, int> m_selections;
    std::map<int, bool> m_checks;
    std::map<int, bool> m_enabled;
    std::map<int, std::string> m_labels;
    mutable std::vector<int> m_unknownIds;
};
