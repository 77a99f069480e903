#pragma once
// When a ribbon edit's command runs: on Enter, and when the user leaves the
// edit after changing it. Text the program writes (ChangeValue raises no text
// event) never runs it; the owner clears `edited` on such a write, so leaving
// after the refresh replaced the user's typing sends nothing either.
#include <functional>

class wxTextCtrl;

// `edited` must live as long as the edit.
void BindEditCommit(wxTextCtrl* edit, bool& edited, std::function<void()> command);
