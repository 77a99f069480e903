// TEMPORARY: a small stand-in ribbon so the program links and runs before the
// ribbon table and its parser arrive. Program.cmake compiles this file only
// while app/ribbonmodel.cpp does not exist; delete it once that file is in.
#include "app/ribbonmodel.h"

// Panels are searched first, then the application menu, then the tab row, so an id that stands in
// several places yields its first panel entry. Sub-item ids are not compared: 57608 stands only in
// the itemIds of 57607, so looking it up gives nullptr. The result points into this model's own
// lists and holds only while they stay unchanged.
const RibbonControl* RibbonModel::Find(int id) const {
    auto scan = [id](const std::vector<RibbonControl>& list) -> const RibbonControl* {
        for (const auto& c : list)
            if (c.id == id) return &c;
        return nullptr;
    };
    for (const auto& category : categories)
        for (const auto& panel : category.panels)
            if (const RibbonControl* c = scan(panel.controls)) return c;
    if (const RibbonControl* c = scan(applicationMenu)) return c;
    return scan(tabRow);
}

// Built on the first call, then shared by every caller. RibbonShell keeps pointers to the
// controls, so the model has to stay in place while a shell uses it.
const RibbonModel& MainRibbon() {
    static const RibbonModel model = [] {
        using K = RibbonKind;
        RibbonModel m;
        // Items and their ids pair by position: "Print Preview(&V)" is second, so it stands for
        // 57609.
        m.applicationMenu = {
            {57600, "ID_FILE_NEW", "New(&N)", K::Button, 0, {}, {}},
            {57601, "ID_FILE_OPEN", "Open(&O)...", K::Button, 0, {}, {}},
            {57603, "ID_FILE_SAVE", "Save(&S)", K::Button, 0, {}, {}},
            {57604, "ID_FILE_SAVE_AS", "Save As(&A)...", K::Button, 0, {}, {}},
            {57607, "ID_FILE_PRINT", "Print", K::MenuButton, 0,
             {"Print Driect(&Q)", "Print Preview(&V)", "Print Setyp(&U)"}, {57608, 57609, 57606}},
            {57665, "ID_APP_EXIT", "Exit(&X)", K::Button, 0, {}, {}},
        };
        // These are ids, not controls; 57609 is a sub-item of the Print button above.
        m.quickAccess = {57600, 57601, 57603, 57609};
        m.tabRow = {
            {0, "", "Style", K::MenuButton, 0,
             {"Office 2007 (Blue Style)(&B)", "Office 2007 (BlackStyle)(&L)",
              "Office 2007 (Silver Style)(&S)", "Office 2007 (Aqua Style)(&A)", "Windows 7(&D)"},
             {215, 216, 217, 218, 219}},
            {57664, "ID_APP_ABOUT", "", K::Button, 0, {}, {}},
        };
        // Order decides the layout: RibbonShell stacks three window controls to a column, so Step,
        // the fourth in Scope, starts a second one. In Operation, CAN Off gets a button bar and
        // Voltage the column after it.
        m.categories = {
            {"View",
             {{"Graph",
               {{32802, "ID_VIEW_PROPWND", "ParaView", K::CheckBox, 0, {}, {}},
                {59393, "ID_VIEW_STATUS_BAR", "Status", K::CheckBox, 0, {}, {}}}},
              {"Scope",
               {{32841, "ID_COMBO_GATHERITEM1", "Yellow", K::Combo, 90, {"Ia", "Ib", "Ic"}, {}},
                {32842, "ID_COMBO_GATHERITEM2", "Green", K::Combo, 90, {"Ia", "Ib", "Ic"}, {}},
                {32843, "ID_COMBO_GATHERITEM3", "Blue", K::Combo, 90, {"Ia", "Ib", "Ic"}, {}},
                {32839, "ID_COMBO_GATHERSTEP", "Step", K::Combo, 60, {"1", "2", "4"}, {}}}}}},
            {"Comm",
             {{"ComPort",
               {{32799, "ID_COMMONOFF", "OnOff", K::Combo, 60, {"On", "Off"}, {}},
                {32771, "ID_COMPORT", "Port", K::Combo, 80, {"COM1", "COM2", "COM3"}, {}},
                {32772, "ID_BAUDRATE", "Baud", K::Combo, 80, {"19200", "115200", "921600"}, {}}}},
              {"Upgrade",
               {{32988, "ID_BUTTON_UPGRADE", "Update", K::Button, 0, {}, {}},
                {32990, "ID_BUTTON_PROG", "Flash", K::Button, 0, {}, {}}}},
              {"Operation",
               {{33265, "ID_BUTTONCLOSECAN", "CAN Off", K::Button, 0, {}, {}},
                {32824, "ID_EDIT_VOLTAGE", "Voltage", K::Edit, 60, {}, {}}}}}},
        };
        return m;
    }();
    return model;
}
