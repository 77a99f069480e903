#pragma once
// The login dialog's state: what the user typed and whether they pressed OK.
// The window shows it modally through IPasswordDialog (a masked edit that
// takes at most kPasswordMaxChars characters, "OK" and "CANCEL").
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "link/wipe.h"

constexpr size_t kPasswordMaxChars = 30;

class Password {
  public:
    Password() = default;
    ~Password() { WipeSecret(m_strPassword); }
    Password(const Password&) = delete;
    Password& operator=(const Password&) = delete;

    // OK pressed: takes the edit's text as 8-bit characters. The edit refuses
    // a character beyond kPasswordMaxChars, but a character that takes two
    // bytes can still make the text longer: it is kept whole, so the length
    // check refuses it rather than sending a cut password.
    void OnOK(std::string_view editText);

    std::string m_strPassword;  // 8-bit characters as typed
    uint8_t m_bConfirmed = 0;   // 1 once OK was pressed
};

// Shows the dialog modally. Cancel, Esc and the close box leave it untouched;
// OK calls Password::OnOK with the edit's text. The window wipes its own copy
// of the text before returning.
class IPasswordDialog {
  public:
    virtual ~IPasswordDialog() = default;
    virtual void DoModal(Password& dialog) = 0;
};
