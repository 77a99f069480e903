#pragma once
// Message boxes and file choosers as wx dialogs over the main window.
#include "app/programidentity.h"
#include "app/uiservices.h"

class wxWindow;

class WxUiServices : public IUiServices {
  public:
    explicit WxUiServices(wxWindow* parent) : m_parent(parent) {}
    MessageResult MessageBox(const std::string& text, MessageKind kind,
                             MessageButtons buttons) override;
    std::string ChooseOpenFile(const std::string& filter,
                               const std::string& defaultExtension) override;
    std::string ChooseSaveFile(const std::string& filter, const std::string& defaultName) override;

  private:
    wxWindow* m_parent;
};

// The caption of the program's message boxes.
