// The main window's ribbon as the embedded table gives it.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/commandids.h"
#include "app/ribbonmodel.h"

// Names are compared character by character, so the trailing space of "MotorTemp " and the table's
// own spellings are part of the expectation. A panel name may recur under another category, as
// "Function" does, so panels are compared within their category.
TEST(RibbonTable, CategoriesAndPanelsInDisplayOrder) {
    // Vectors keep the order in which the tabs stand; a map would sort the names and lose it.
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected = {
        {"View", {"Graph", "View", "Scope", "Count", "Extend Count"}},
        {"Paras", {"Motor Paras", "Acc_Dec", "Throttle", "Model Type"}},
        {"Limits",
         {"Motor Limit Coeff", "LowSpeed Para", "MidSpeed Para", "Motor Spec", "Motor Spec2"}},
        {"Energe", {"Energe Limit", "Negetive Curr Coeff"}},
        {"Function", {"IO Function Select", "Special Function", "BOOST"}},
        {"Monitor", {"SpeedoMeter", "One Line Communication", "Wheel Ratio"}},
        {"Protection",
         {"Motor Voltage Protection", "MotorTemp ", "ControllerTemp", "Function Protect",
          "BattControl", "BattSpec"}},
        {"PID", {"Control Paras", "CPU"}},
        {"Count", {"SystemSpec", "BMS"}},
        {"Product2", {"Coeff", "Function", "Com Share", "AutoLearn"}},
        {"Fix", {"BattVoltage", "CPU Save"}},
        {"Comm", {"ComPort", "Upgrade", "Operation", "SerialNumber", "login"}},
    };
    const RibbonModel& ribbon = MainRibbon();
    // Must stop the test on a difference, because the loop indexes the ribbon's categories by the
    // expected count and would run past the end of a shorter list.
    ASSERT_EQ(ribbon.categories.size(), expected.size());
    for (size_t c = 0; c < expected.size(); ++c) {
        const RibbonCategory& category = ribbon.categories[c];
        EXPECT_EQ(category.name, expected[c].first);
        std::vector<std::string> panels;
        for (const RibbonPanel& panel : category.panels) {
            panels.push_back(panel.name);
            // Comparing names alone would accept a panel that lost its controls.
            EXPECT_FALSE(panel.controls.empty()) << category.name << " / " << panel.name;
        }
        // Comparing the whole list at once reports a missing, extra or moved panel with both lists
        // printed.
        EXPECT_EQ(panels, expected[c].second) << category.name;
    }
}

// Guards against an id pasted onto a second control, which would make both run one command. An
// intended repeat has to be entered below with its exact count.
TEST(RibbonTable, EveryIdStandsOnceExceptTheSharedCommands) {
    // Ids that the ribbon carries on more than one control, with how often:
    const std::map<int, size_t> shared = {
        {32811, 4},  // "Save": Model Type, CPU, CPU Save and Operation run the same save
        {32812, 2},  // "Reset": PID / CPU and Fix / CPU Save
        {32947, 2},  // "CancelFollow": PID / CPU and Fix / CPU Save
        {33119, 2},  // "TorqueCoeff": SpeedoMeter and Product2 / Coeff show one setting
        {32889, 2},  // "FunctionSwitch" and "CAN On" carry one id that nothing binds
    };
    std::map<int, size_t> counts;
    for (const RibbonControl* control : MainRibbon().AllControls()) {
        // Id 0 is left out because it stands for no id and may occur on several controls.
        if (control->id != 0) {
            ++counts[control->id];
        }
    }
    // Goes through the ids found on the ribbon; one that is not in the shared list must occur
    // exactly once.
    for (const auto& [id, count] : counts) {
        const auto it = shared.find(id);
        EXPECT_EQ(count, it == shared.end() ? 1u : it->second) << "id " << id;
    }
    // The loop above cannot notice a shared id that has vanished from the ribbon, since it visits
    // found ids alone. Here counts[id] yields 0 for such an id and the comparison fails.
    for (const auto& [id, count] : shared) {
        EXPECT_EQ(counts[id], count) << "shared id " << id;
    }
}

// Checks one direction: a symbol may not stand for two ids. An id with two different symbols would
// pass.
TEST(RibbonTable, ASymbolNamesOneId) {
    std::map<std::string, int> idOfSymbol;
    for (const RibbonControl* control : MainRibbon().AllControls()) {
        // Controls without a symbol would otherwise all meet under the empty key and be compared
        // with each other.
        if (control->symbol.empty()) {
            continue;
        }
        // emplace leaves an existing entry alone, so it points at the id first seen for this
        // symbol and a later, different id fails the comparison.
        auto [it, inserted] = idOfSymbol.emplace(control->symbol, control->id);
        EXPECT_EQ(it->second, control->id) << control->symbol;
    }
}

// Item counts matter because a combo is driven by item index: a lost or added item would shift the
// meaning of those after it. Blank items count too, and a combo with no items is still listed,
// with 0.
TEST(RibbonTable, EveryComboHasItsItemCount) {
    const std::map<int, size_t> itemCount = {
        // View
        {32839, 9},
        {32841, 4},
        {32842, 3},
        {32843, 4},
        {32932, 0},
        {32933, 0},
        // Paras
        {32840, 8},
        {32847, 2},
        {33010, 8},
        {32821, 3},
        {33210, 17},
        {32792, 18},
        {32966, 3},
        {33011, 8},
        // Function: the fourteen pin combos, then the special functions
        {33208, 14},
        {33198, 14},
        {33199, 14},
        {32793, 14},
        {33200, 14},
        {33201, 14},
        {33202, 14},
        {32797, 14},
        {32798, 14},
        {33203, 14},
        {32800, 14},
        {33204, 14},
        {33212, 14},
        {33211, 14},
        {32823, 5},
        {32820, 7},
        {32962, 4},
        {32887, 5},
        {32960, 4},
        {33206, 2},
        {33207, 16},
        {33217, 8},
        // Monitor
        {32985, 63},
        {32987, 4},
        {33194, 3},
        {33182, 4},
        {33183, 4},
        {33193, 16},
        // Protection
        {33209, 13},
        {33205, 2},
        {33187, 6},
        // PID, Product2
        {33014, 2},
        {33192, 4},
        // Comm
        {32771, 64},
        {32772, 3},
        {32799, 2},
        {33021, 436},
        {33022, 141},
    };
    // A set, because a combo id carried by several controls needs one entry in the table above.
    std::set<int> combos;
    for (const RibbonControl* control : MainRibbon().AllControls()) {
        if (control->kind == RibbonKind::Combo) {
            combos.insert(control->id);
        }
    }
    std::set<int> listed;
    for (const auto& [id, count] : itemCount) {
        listed.insert(id);
        const RibbonControl* combo = MainRibbon().Find(id);
        // Ends the test at the first missing combo, since the checks below dereference the
        // pointer.
        ASSERT_NE(combo, nullptr) << id;
        EXPECT_EQ(combo->kind, RibbonKind::Combo) << id;
        EXPECT_EQ(combo->items.size(), count) << id << " " << combo->label;
    }
    // The loop starts from the expected ids and so cannot see a combo that is new on the ribbon;
    // comparing the two sets does.
    EXPECT_EQ(combos, listed) << "a combo without an expected item count, or one missing";
}

// These edits are expected to carry noHandler, the same mark that makes the setting-command test
// pass over a control.
TEST(RibbonTable, DisplayOnlyEditsArePresentWithoutHandler) {
    const std::map<int, std::string> displayOnly = {
        {32885, "Date"},        {32942, "Time"},    {32879, "TempProtect"},
        {32880, "TempRestore"}, {32824, "Voltage"}, {32822, ""},
    };
    for (const auto& [id, label] : displayOnly) {
        const RibbonControl* edit = MainRibbon().Find(id);
        ASSERT_NE(edit, nullptr) << id;
        EXPECT_EQ(edit->kind, RibbonKind::Edit) << id;
        EXPECT_EQ(edit->label, label) << id;
        EXPECT_TRUE(edit->noHandler) << id;
    }
}

TEST(RibbonTable, TabRowHoldsTheStyleMenuAndAbout) {
    const RibbonModel& ribbon = MainRibbon();
    // The checks below index both entries directly, so a shorter row has to end the test here.
    ASSERT_EQ(ribbon.tabRow.size(), 2u);
    const RibbonControl& style = ribbon.tabRow[0];
    EXPECT_EQ(style.kind, RibbonKind::MenuButton);
    EXPECT_EQ(style.label, "Style");
    // Ids and texts of a menu run in parallel: position 2 holds 217 here and the silver style in
    // the list below.
    EXPECT_EQ(style.itemIds, (std::vector<int>{215, 216, 217, 218, 219}));
    EXPECT_EQ(style.items, (std::vector<std::string>{
                               "Office 2007 (Blue Style)(&B)", "Office 2007 (BlackStyle)(&L)",
                               "Office 2007 (Silver Style)(&S)", "Office 2007 (Aqua Style)(&A)",
                               "Windows 7(&D)"}));
    // A menu entry can be looked up by its own id, and its label must agree with the text in its
    // parent's list.
    const RibbonControl* silver = ribbon.Find(217);
    ASSERT_NE(silver, nullptr);
    EXPECT_EQ(silver->label, "Office 2007 (Silver Style)(&S)");

    const RibbonControl& about = ribbon.tabRow[1];
    EXPECT_EQ(about.id, 57664);
    EXPECT_EQ(about.kind, RibbonKind::Button);
    EXPECT_EQ(about.label, "");
}

TEST(RibbonTable, ApplicationMenuAndQuickAccess) {
    const RibbonModel& ribbon = MainRibbon();
    EXPECT_EQ(ribbon.applicationButton, "File");
    std::vector<int> ids;
    for (const RibbonControl& control : ribbon.applicationMenu) {
        ids.push_back(control.id);
    }
    // Lists the top level of the menu alone; the three entries under 57607 are checked through
    // that button's itemIds.
    EXPECT_EQ(ids, (std::vector<int>{57600, 57601, 57603, 57604, 57607, 57665}));

    const RibbonControl* print = ribbon.Find(57607);
    ASSERT_NE(print, nullptr);
    EXPECT_EQ(print->kind, RibbonKind::MenuButton);
    EXPECT_EQ(print->menuTitle, "Preview And Print");
    EXPECT_EQ(print->itemIds, (std::vector<int>{57608, 57609, 57606}));
    // Entries of a submenu are found by id like any other control.
    ASSERT_NE(ribbon.Find(57606), nullptr);
    EXPECT_EQ(ribbon.Find(57606)->label, "Print Setyp(&U)");
    EXPECT_EQ(ribbon.Find(57608)->label, "Print Driect(&Q)");

    const RibbonControl* exit = ribbon.Find(57665);
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->label, "Exit(&X)");
    // Exit stands in the same list as the other menu entries and is set apart by this flag alone.
    EXPECT_TRUE(exit->onBottomBar);
    EXPECT_EQ(ribbon.recentFilesLabel, "Recent Files");
    EXPECT_EQ(ribbon.recentFilesWidth, 300);

    // The quick access bar holds ids instead of controls of its own, so it can repeat menu
    // commands, including 57609 from the print submenu.
    EXPECT_EQ(ribbon.quickAccess, (std::vector<int>{57600, 57601, 57603, 57609}));
}

// Symbol, label and kind are checked separately because none follows from the others: ID_EDIT_WK5
// is labelled L4, and ID_SPIN_PHASEMOVE is an Edit in spite of its prefix.
TEST(RibbonTable, SpotChecksAcrossCategories) {
    struct Row {
        int id;
        const char* symbol;
        const char* label;
        RibbonKind kind;
    };
    const Row rows[] = {
        {32806, "ID_CURRCURVE", "Curve", RibbonKind::Button},
        {32802, "ID_VIEW_PROPWND", "ParaView", RibbonKind::CheckBox},
        {32930, "ID_CHECK_REG", "Reg", RibbonKind::CheckBox},
        {32821, "ID_LOOP", "WeakCharc", RibbonKind::Combo},
        {32959, "ID_SPIN_PHASEMOVE", "PhaseOffset", RibbonKind::Edit},
        {32895, "ID_EDIT_8500RPM", "8500rpm", RibbonKind::Edit},
        {33262, "ID_EDIT_WK5", "L4", RibbonKind::Edit},
        {33043, "ID_EDIT_ISMINCOEFF9000", "9000rpm", RibbonKind::Edit},
        {33198, "ID_COMBOXHPIN", "Curise", RibbonKind::Combo},
        {33130, "ID_EDITONELINESEC3", "SEC3", RibbonKind::Edit},
        {32871, "ID_EDIT_MOTOROVERTEMP_PROTECT", "TempProtect", RibbonKind::Edit},
        {32890, "ID_EDIT_MAXKP", "MaxKP", RibbonKind::Edit},
        {33279, "ID_EDIT_BMSTHLMT2", "TempHigh%", RibbonKind::Edit},
        {33224, "ID_EDIT_PEN", "P EN", RibbonKind::Edit},
        {32812, "IDC_RESET_CPU", "Reset", RibbonKind::Button},
        {32990, "ID_BUTTON_PROG", "Flash", RibbonKind::Button},
        {33265, "ID_BUTTONCLOSECAN", "CAN Off", RibbonKind::Button},
        {33219, "ID_BUTTON_PASSWORD2", "login", RibbonKind::Button},
        {33022, "ID_COMBO_PROV", "Controller Type", RibbonKind::Combo},
    };
    for (const Row& row : rows) {
        const RibbonControl* control = MainRibbon().Find(row.id);
        ASSERT_NE(control, nullptr) << row.id;
        EXPECT_EQ(control->symbol, row.symbol) << row.id;
        EXPECT_EQ(control->label, row.label) << row.id;
        EXPECT_EQ(control->kind, row.kind) << row.id;
    }
}

TEST(RibbonTable, ItemTextsWidthsAndInitialTexts) {
    const RibbonModel& ribbon = MainRibbon();
    // The doubled space is part of the item text and must be kept.
    EXPECT_EQ(ribbon.Find(32887)->items[2], "P&Conect  Stop");
    EXPECT_EQ(ribbon.Find(33010)->items[7], "无");
    // Item 15 is the last of 16, so this also ties the count in the other test to the text at the
    // end.
    EXPECT_EQ(ribbon.Find(33207)->items[15], "Lins3SpeedHigh");
    EXPECT_EQ(ribbon.Find(32985)->items[62], "CAN62");

    const RibbonControl* region = ribbon.Find(33021);
    EXPECT_EQ(region->items.front(), "None");
    // Blank items hold their place in the list. Dropping this one would move every later region up
    // by one index.
    EXPECT_EQ(region->items[1], "");
    EXPECT_EQ(region->items.back(), "");
    EXPECT_EQ(region->width, 108);
    EXPECT_FALSE(region->hasEditBox);
    const RibbonControl* type = ribbon.Find(33022);
    EXPECT_EQ(type->items[16], "18Z18");
    EXPECT_EQ(type->items.back(), "Wrong Type");
    EXPECT_EQ(type->width, 108);

    // The list has 64 entries: COM1 to COM63 at positions 0 to 62, then a blank one.
    const RibbonControl* port = ribbon.Find(32771);
    EXPECT_EQ(port->items.front(), "COM1");
    EXPECT_EQ(port->items[62], "COM63");
    EXPECT_EQ(port->items.back(), "");
    for (int id : {32771, 32772, 32799}) {
        EXPECT_EQ(ribbon.Find(id)->width, 68) << id;
        EXPECT_TRUE(ribbon.Find(id)->hasEditBox) << id;
    }
    EXPECT_TRUE(ribbon.Find(32839)->hasEditBox);  // the scope step can also be typed

    EXPECT_EQ(ribbon.Find(33009)->text, "AHMAS18C201901010001");
    // The fields are in the order id, lowest value, highest value, initial text.
    struct Spin {
        int id, min, max;
        const char* text;
    };
    // The initial text is the upper end of the range for each spin except 32816, which starts at
    // its lower end, 1.
    for (const Spin& spin : {Spin{32815, 1, 23, "23"}, Spin{32816, 1, 20, "1"},
                             Spin{32935, 0, 45, "45"}, Spin{33001, 16, 50000, "50000"},
                             Spin{33002, 16, 999, "999"}, Spin{33003, 16, 999, "999"}}) {
        const RibbonControl* control = ribbon.Find(spin.id);
        EXPECT_EQ(control->kind, RibbonKind::Spin) << spin.id;
        // Checked apart from the limits, so that a missing range is reported as such and not just
        // as two wrong numbers.
        EXPECT_TRUE(control->hasRange) << spin.id;
        EXPECT_EQ(control->minValue, spin.min) << spin.id;
        EXPECT_EQ(control->maxValue, spin.max) << spin.id;
        EXPECT_EQ(control->text, spin.text) << spin.id;
    }
}

TEST(RibbonTable, CommandsWithoutControlOnThisRibbonAreAbsent) {
    // Bound by the view but carried only by other ribbons, or by none.
    for (int id : {32994, 33061, 33160, 33161, 33162, 33103, 33104, 33188, 33189, 33059, 32829,
                   32832, 32782, 33124, 32945, 33284, 33270, 33285}) {
        // The lookup also reaches menu entries, so this rules out more than controls on panels.
        EXPECT_EQ(MainRibbon().Find(id), nullptr) << id;
    }
}

// The C++ names of the ids come from the table itself; a few the core drives,
// looked up back in the table, name the control they were generated from.
TEST(RibbonTable, GeneratedIdsNameTheirControls) {
    // Starts from the C++ constants instead of literal numbers, so a header and a table that have
    // drifted apart show up as a missing control or a different symbol.
    const struct {
        int id;
        const char* symbol;
    } cases[] = {
        {ID_COMPORT, "ID_COMPORT"},
        {ID_COMMONOFF, "ID_COMMONOFF"},
        {ID_BUTTON_PASSWORD2, "ID_BUTTON_PASSWORD2"},
        {IDC_CHARGE_PROTECT, "IDC_CHARGE_PROTECT"},
        {ID_FILE_PRINT_PREVIEW, "ID_FILE_PRINT_PREVIEW"},
    };
    for (const auto& c : cases) {
        const RibbonControl* control = MainRibbon().Find(c.id);
        ASSERT_NE(control, nullptr) << c.symbol;
        EXPECT_EQ(control->symbol, c.symbol);
    }
}
