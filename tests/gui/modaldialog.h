#pragma once
// Acting on a modal dialog from a test: the dialog's own event loop runs the
// action once the dialog is up, as a user's clicks would come.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>

#include <functional>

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
