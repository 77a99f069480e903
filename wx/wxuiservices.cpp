/*
 * Shows modal dialogs over the parent window and turns their outcome into plain values: a
 * MessageResult or a UTF-8 path. Each call builds its dialog on the stack, blocks until the user
 * closes it and keeps nothing afterwards. The choosers report cancellation as an empty string, so
 * callers must test for that before using the path.
 */
#include "wx/wxuiservices.h"

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "wx/coretext.h"

MessageResult WxUiServices::MessageBox(const std::string& text, MessageKind kind,
                                       MessageButtons buttons) {
    // Icon and button flags occupy separate bits, so the two switches can be combined: Warning
    // with YesNoCancel gives wxICON_WARNING | wxYES_NO | wxCANCEL.
    long style = 0;
    switch (kind) {
        case MessageKind::Information:
            style |= wxICON_INFORMATION;
            break;
        case MessageKind::Warning:
            style |= wxICON_WARNING;
            break;
        case MessageKind::Error:
            style |= wxICON_ERROR;
            break;
        case MessageKind::Question:
            style |= wxICON_QUESTION;
            break;
    }
    switch (buttons) {
        case MessageButtons::Ok:
            style |= wxOK;
            break;
        case MessageButtons::OkCancel:
            style |= wxOK | wxCANCEL;
            break;
        case MessageButtons::YesNo:
            style |= wxYES_NO;
            break;
        case MessageButtons::YesNoCancel:
            style |= wxYES_NO | wxCANCEL;
            break;
    }
    wxMessageDialog dialog(m_parent, CoreText(text), kMakerName, style);
    // wxID_OK has no case of its own; it reaches Ok through the default, as would any other code.
    switch (dialog.ShowModal()) {
        case wxID_YES:
            return MessageResult::Yes;
        case wxID_NO:
            return MessageResult::No;
        case wxID_CANCEL:
            return MessageResult::Cancel;
        default:
            return MessageResult::Ok;
    }
}

std::string WxUiServices::ChooseOpenFile(const std::string& filter,
                                         const std::string& defaultExtension) {
    // With a default extension the chooser must take a name that names no
    // file as typed ("fw" for "fw.bin"); a file that does not exist either way
    // is then the caller's to refuse.
    const long style = defaultExtension.empty() ? wxFD_OPEN | wxFD_FILE_MUST_EXIST : wxFD_OPEN;
    // The filter goes to wx unchanged apart from the UTF-8 conversion, so it must already be in wx
    // wildcard form, such as "Text|*.txt".
    wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, "", "",
                        wxString::FromUTF8(filter.c_str()), style);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    return WithDefaultExtension(dialog.GetPath().utf8_string(), defaultExtension);
}

std::string WxUiServices::ChooseSaveFile(const std::string& filter,
                                         const std::string& defaultName) {
    // The overwrite question is asked inside the dialog, before ShowModal returns wxID_OK.
    wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, "",
                        wxString::FromUTF8(defaultName.c_str()), wxString::FromUTF8(filter.c_str()),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return {};
    // Unlike the open chooser, no default extension is applied here.
    return dialog.GetPath().utf8_string();
}
