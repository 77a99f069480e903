#pragma once
// The ribbon as data: categories, panels and controls, loaded from the table
// under res/ that the build embeds. The wx ribbon is built from this; commands
// reach their controls through IRibbon by command id.
#include <string>
#include <vector>

enum class RibbonKind {
    Button,      // push button
    CheckBox,    // check box
    Edit,        // text edit (may carry a label)
    Combo,       // drop-down list with fixed items
    Spin,        // numeric edit with spin buttons
    Label,       // static text
    MenuButton,  // button with a drop-down menu of sub-items
};

struct RibbonControl {
    int id = 0;                      // command id
    std::string symbol;              // ID_... symbol of the control ("" where none)
    std::string label;               // text shown beside or on it
    RibbonKind kind = RibbonKind::Button;
    int width = 0;                   // edit/combo width in pixels (0: default)
    std::vector<std::string> items;  // combo items, or the sub-items of a menu button
    std::vector<int> itemIds;        // menu button: command id of each sub-item
};

struct RibbonPanel {
    std::string name;
    std::vector<RibbonControl> controls;
};

struct RibbonCategory {
    std::string name;
    std::vector<RibbonPanel> panels;
};

struct RibbonModel {
    std::vector<RibbonCategory> categories;
    // The application button's menu, the quick-access toolbar and the tab-row
    // buttons ("Style", About) are controls too.
    std::vector<RibbonControl> applicationMenu;
    std::vector<int> quickAccess;
    std::vector<RibbonControl> tabRow;

    const RibbonControl* Find(int id) const;
};

// The ribbon of the main window, parsed from the embedded table.
const RibbonModel& MainRibbon();

// What a command handler or the refresh needs of the live ribbon.
class IRibbon {
public:
    virtual ~IRibbon() = default;
    virtual bool Has(int id) const = 0;
    virtual std::string GetText(int id) const = 0;
    virtual void SetText(int id, const std::string& text) = 0;
    virtual int GetSelection(int id) const = 0;  // combo: current item, -1 none
    virtual void SetSelection(int id, int index) = 0;
    virtual bool GetCheck(int id) const = 0;
    virtual void SetCheck(int id, bool checked) = 0;
    virtual void Enable(int id, bool enabled) = 0;
};
