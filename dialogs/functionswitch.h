#pragma once
// The function-switch dialog ("功能开关"): the controller's single-bit and
// small-field settings, packed into ten parameter words, shown as check boxes
// and number fields. It only shows what the controller reported: nothing
// ticked or typed in it is written back or sent.
#include <array>
#include <cstdint>

class CPara;

// A place in the dialog, in dialog units.
struct DialogRect {
    int x, y, width, height;
};

// One check box: ticked while bit `shift` of the word is set, or, for the
// boxes of a two-bit field (fieldValue >= 0), while bits shift..shift+1 hold
// fieldValue.
struct FuncSwitchBox {
    int controlId;
    const char* label;
    int word;
    int shift;
    int fieldValue;
    DialogRect at;
};

// One number field: (word AND mask) >> shift, as decimal text.
struct FuncSwitchField {
    int controlId;
    const char* label;
    int labelX, labelY;  // the label stands left of the field, sized to its text
    int word;
    uint16_t mask;
    int shift;
    DialogRect at;
};

constexpr int kFuncSwitchBoxCount = 72;
constexpr int kFuncSwitchFieldCount = 9;

extern const std::array<FuncSwitchBox, kFuncSwitchBoxCount> FuncSwitchBitMap;
extern const std::array<FuncSwitchField, kFuncSwitchFieldCount> FuncSwitchFields;

// The dialog's template.
constexpr const char* kFuncSwitchCaption = "功能开关";
constexpr DialogRect kFuncSwitchSize{0, 0, 483, 276};
constexpr const char* kFuncSwitchRefreshLabel = "刷新";  // default button: reads again
constexpr DialogRect kFuncSwitchRefreshAt{343, 255, 50, 14};
constexpr const char* kFuncSwitchCancelLabel = "取消";  // closes
constexpr DialogRect kFuncSwitchCancelAt{426, 255, 50, 14};

class CFuncTionSwitch {
  public:
    // The dialog opens showing the controller's set as it stands. Returns 1.
    int OnInitDialog();
    // Takes the ten words from g_ParaCtrl now; the window then shows the members.
    void FillSwitches();
    void FillSwitches(const CPara& para);
    // "刷新": the controller's values again; the dialog stays open.
    void OnBnClickedRefresh();

    // One per row of FuncSwitchBitMap (0 or 1) and of FuncSwitchFields.
    std::array<int, kFuncSwitchBoxCount> m_abChecked{};
    std::array<int, kFuncSwitchFieldCount> m_anField{};
};

// The one dialog object of the process.
extern CFuncTionSwitch g_dlgFuncSwitch;

// Shows the dialog modally: calls OnInitDialog, shows the members, and shows
// them again after each OnBnClickedRefresh; "取消" closes it. Set by the program.
class IFuncSwitchDialog {
  public:
    virtual ~IFuncSwitchDialog() = default;
    virtual void DoModal(CFuncTionSwitch& dialog) = 0;
};
