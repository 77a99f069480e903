#pragma once
// The properties pane's content: the path of the last opened parameter file
// and a grid of four groups of values. "Paras" is fixed; the ribbon refresh
// fills "Status", "ErrorCount" and "Test" through IPropertiesPane. The pane
// window shows this model and forwards its toolbar here; tests read it
// without a display.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/propertiespane.h"

struct PropertyItemRow {
    std::string_view name;
    std::string_view value;
    std::string_view description;
};

struct PropertyGroupRow {
    std::string_view name;
    bool expanded;
    std::vector<PropertyItemRow> items;
};

// The groups as the pane builds them, in order ("Paras", "Status",
// "ErrorCount", "Test"). Texts are UTF-8.
const std::vector<PropertyGroupRow>& PropertiesPaneGroups();

constexpr const char* kNewParasFileName = "New Paras";

class CPropertiesGrid : public IPropertiesPane {
  public:
    struct Item {
        std::string name;
        std::string value;
        std::string description;
    };
    struct Group {
        std::string name;
        bool expanded = false;
        std::vector<Item> items;
    };

    CPropertiesGrid();

    void SetSubItemValue(int group, int subItem, const std::string& text) override;
    void SetSubItemName(int group, int subItem, const std::string& name) override;
    void SetFileName(const std::string& path) override;

    // Toolbar button 154: expands every group, or collapses them all when
    // the last press expanded them; expanding first returns to grouped order.
    void OnExpandAllProperties();
    // Toolbar button 151: between alphabetical and grouped order; the next
    // expand press expands again.
    void OnSortProperties();

    std::vector<Group> m_groups;
    std::string m_strFileName = kNewParasFileName;
    int m_bExpandAll = 0;
    bool m_bAlphabetic = false;

    // Set by the window: a sub-item's name or value changed, or the file
    // name, or the groups' order or expansion.
    std::function<void(int group, int subItem)> m_onItemChanged;
    std::function<void()> m_onFileNameChanged;
    std::function<void()> m_onLayoutChanged;

  private:
    Item* Find(int group, int subItem);
};
