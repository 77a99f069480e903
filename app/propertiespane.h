#pragma once
// What the core writes into the properties pane's grid. The ribbon refresh fills
// the "Status", "ErrorCount" and "Test" groups through it; the pane window
// implements it. Groups are counted from 0 in the order the pane builds them
// ("Paras" 0, "Status" 1, "ErrorCount" 2, "Test" 3), sub-items from 0.
#include <string>

class IPropertiesPane {
  public:
    virtual ~IPropertiesPane() = default;
    // Replaces the value text of a sub-item; an index the grid lacks is ignored.
    virtual void SetSubItemValue(int group, int subItem, const std::string& text) = 0;
    // Renames a sub-item.
    virtual void SetSubItemName(int group, int subItem, const std::string& name) = 0;
    // The file-name edit at the top of the pane.
    virtual void SetFileName(const std::string& path) = 0;
};
