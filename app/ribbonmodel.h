#pragma once
// The ribbon as data: categories, panels and controls, loaded from the table
// under res/ that the build embeds. The wx ribbon is built from this; commands
// reach their controls through IRibbon by command id.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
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
    int id = 0;          // command id
    std::string symbol;  // ID_... symbol of the control ("" where none)
    std::string label;   // text shown beside or on it
    RibbonKind kind = RibbonKind::Button;
    int width = 0;                   // edit/combo width in pixels (0: default)
    std::vector<std::string> items;  // combo items, or the sub-items of a menu button
    std::vector<int> itemIds;        // menu button: command id of each sub-item

    std::string text;       // initial text of an edit, spin or combo ("" none)
    bool hasRange = false;  // spin: minValue..maxValue given
    int minValue = 0;
    int maxValue = 0;
    bool hasEditBox = false;              // combo: text can also be typed into it
    bool noHandler = false;               // no command handler ever binds it (display only)
    bool onBottomBar = false;             // application menu: on the bottom bar (Exit)
    std::string menuTitle;                // menu button: heading of its drop-down menu
    std::vector<RibbonControl> subItems;  // menu button: its sub-items, as controls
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
    std::string applicationButton;  // category name of the application button ("File")
    std::string recentFilesLabel;   // caption of the application menu's recent-file list
    int recentFilesWidth = 0;
    // The application button's menu, the quick-access toolbar and the tab-row
    // buttons ("Style", About) are controls too.
    std::vector<RibbonControl> applicationMenu;
    std::vector<int> quickAccess;
    std::vector<RibbonControl> tabRow;

    // The first control with this command id anywhere: categories in order,
    // then the application menu, then the tab row, menu sub-items included.
    // Id 0 (a control that issues no command) is never found.
    const RibbonControl* Find(int id) const;

    // Every control, menu sub-items included, in the order Find searches.
    std::vector<const RibbonControl*> AllControls() const;
};

// A fault in the ribbon table; the message names the source and line.
class RibbonTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Resolves a named item list ("items=@Name") of the table; returns false when
// no list has that name.
using RibbonListResolver =
    std::function<bool(std::string_view name, std::vector<std::string>& items)>;

// Parses a ribbon table (format described at the top of res/ribbon.txt).
// Throws RibbonTableError naming sourceName and the line of the first fault.
RibbonModel ParseRibbonTable(std::string_view text, std::string_view sourceName,
                             const RibbonListResolver& resolveList);

// The ribbon of the main window, parsed once from the embedded table
// "ribbon.txt"; its lists come from the product-number tables. Throws
// RibbonTableError when the embedded table is faulty.
const RibbonModel& MainRibbon();

// A ribbon table read from a file instead (its lists as MainRibbon's). Throws
// RibbonTableError when the file cannot be read or is faulty.
RibbonModel LoadRibbonFile(const std::string& path);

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
    // The caption beside or on a control (the refresh relabels the limit edits).
    // Not abstract, so existing implementations stay complete.
    virtual void SetLabel(int id, const std::string& label) {
        (void)id;
        (void)label;
    }
};
