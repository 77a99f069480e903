#pragma once
// Message boxes and file choosers without a display: what the code showed is
// recorded, and the file chooser answers with `answer`.
#include <string>
#include <vector>

#include "app/uiservices.h"

class FakeUi : public IUiServices {
  public:
    MessageResult MessageBox(const std::string& text, MessageKind, MessageButtons) override {
        messages.push_back(text);
        return MessageResult::Ok;
    }
    std::string ChooseOpenFile(const std::string& filter,
                               const std::string& defaultExtension) override {
        filters.push_back(filter);
        defaultExtensions.push_back(defaultExtension);
        return answer;
    }
    std::string ChooseSaveFile(const std::string& filter, const std::string& defaultName) override {
        filters.push_back(filter);
        defaultNames.push_back(defaultName);
        return answer;
    }

    std::string answer;  // the path the user picks, "" to cancel
    std::vector<std::string> messages, filters, defaultNames, defaultExtensions;
};
