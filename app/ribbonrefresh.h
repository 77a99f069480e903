#pragma once
// The ribbon refresh: carries what the receiver stored into the ribbon's
// controls, the status bar's panes and the properties pane, one routine at a
// time (the scheduler runs them in its phases 1 to 4, a full cycle every
// 200 ms). Driven by the setting rows; the few steps that are not a control
// showing a value are rules of those rows.
#include <string>

#include "app/settingrow.h"

class IRibbon;
class IPropertiesPane;
class IStatusBar;

// Item index of the IO-pin combos for pin codes 0..15 (codes 9 and 14 show "None").
extern const int IoPinIndexTable[16];

class CRibbonRefresh {
  public:
    explicit CRibbonRefresh(CKestroView& view);

    // Runs every row of one routine in table order.
    void Run(RefreshRoutine routine);

    // What the rows' rules write through. Without a window (tests without a
    // fake ribbon) the writes go nowhere.
    void Text(int id, const std::string& text);
    void Item(int id, int index);
    void Label(int id, const std::string& label);
    void Pane(int paneId, const std::string& text);
    void Property(int group, int subItem, const std::string& value);
    void PropertyName(int group, int subItem, const std::string& name);

    // The shown copy of the group of this control's row.
    double& Shown(int id);

    // A value the program has just sent, shown at once rather than when the
    // controller reports it: the group of this control's row takes value as
    // its shown copy (as typed for this controller), and each of the group's
    // controls shows it as the refresh would (a control that shows a text of
    // the receiver's shows the value in its row's format). Nothing happens
    // for a control without a row.
    void Show(int id, double value);

    CKestroView& m_view;
    CControllerState& m_ctrl;

  private:
    // Writes the row's control; `given` is a value a command sent, which a
    // text row formats itself instead of showing the receiver's text.
    void Write(const SettingRow& row, double value, bool given = false);
    IRibbon* Ribbon() const;
};

// The speed as displayed: rescaled by 4 / pole pairs from 16 pole pairs on.
int DisplayedSpeedOf(int speed, int polePairs);
