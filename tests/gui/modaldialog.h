#pragma once
// Acting on a modal dialog from a test: the dialog's own event loop runs the
// action once the dialog is up, as a user's clicks would come.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include <functional>
#include <string>

#include "app/uiservices.h"

inline void WhenDialogOpens(std::function<void(wxDialog&)> act) {
    wxTheApp->CallAfter([act] {
        for (wxWindow* top : wxTopLevelWindows) {
            auto* dialog = dynamic_cast<wxDialog*>(top);
            if (dialog && dialog->IsModal()) {
                act(*dialog);
                return;
            }
        }
        ADD_FAILURE() << "no modal dialog";
    });
}

// The modal dialog that is up now, if any.
inline wxDialog* OpenModalDialog() {
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal())
            return dialog;
    return nullptr;
}

// Answers every message box with OK and every file chooser with nothing.
class QuietUi : public IUiServices {
  public:
    MessageResult MessageBox(const std::string&, MessageKind, MessageButtons) override {
        return MessageResult::Ok;
    }
    std::string ChooseOpenFile(const std::string&, const std::string&) override { return {}; }
    std::string ChooseSaveFile(const std::string&, const std::string&) override { return {}; }
};
