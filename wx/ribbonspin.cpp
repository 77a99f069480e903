/*
 * Joins a text edit and spin arrows into one number field that reports through a single command.
 * Typing moves the arrows at once through SyncArrows, while the command waits for a commit or an
 * arrow step. A step goes the other way: its position is written into the edit first, so a command
 * that reads the edit finds the new number.
 */
#include "wx/ribbonspin.h"

#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "wx/editcommit.h"

RibbonSpinEdit::RibbonSpinEdit(wxWindow* parent, const wxSize& size, int min, int max,
                               const wxString& text)
    : wxPanel(parent, wxID_ANY) {
    m_edit = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, size, wxTE_PROCESS_ENTER);
    m_arrows = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxSP_VERTICAL | wxSP_ARROW_KEYS);
    m_arrows->SetRange(min, max);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_edit, 1, wxALIGN_CENTER_VERTICAL);
    row->Add(m_arrows, 0, wxEXPAND);
    SetSizerAndFit(row);
    SyncArrows();

    m_edit->Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        SyncArrows();
        event.Skip();
    });
    BindEditCommit(m_edit, m_edited, [this] { RunCommand(); });
    m_arrows->Bind(wxEVT_SPIN, [this](wxSpinEvent& event) {
        m_edit->ChangeValue(wxString::Format("%d", event.GetPosition()));
        RunCommand();
    });
}

wxString RibbonSpinEdit::GetTextValue() const {
    return m_edit->GetValue();
}

void RibbonSpinEdit::ChangeValue(const wxString& text) {
    if (m_edit->GetValue() == text)
        return;
    // wxTextCtrl::ChangeValue sends no wxEVT_TEXT, so the arrows must be synced by hand below.
    m_edit->ChangeValue(text);
    m_edited = false;
    SyncArrows();
}

int RibbonSpinEdit::GetMin() const {
    return m_arrows->GetMin();
}
int RibbonSpinEdit::GetMax() const {
    return m_arrows->GetMax();
}

void RibbonSpinEdit::SyncArrows() {
    long number = 0;
    if (!m_edit->GetValue().Trim().Trim(false).ToLong(&number))
        return;
    // With a range of 0 to 100 and 250 typed, the arrows stand at 100 while the edit keeps 250;
    // text that is no whole number has left them where they were.
    const long clamped = std::clamp<long>(number, m_arrows->GetMin(), m_arrows->GetMax());
    if (m_arrows->GetValue() != clamped)
        m_arrows->SetValue(static_cast<int>(clamped));
}

void RibbonSpinEdit::RunCommand() {
    if (m_command)
        m_command();
}
