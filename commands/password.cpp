/*
 * Takes over the confirmed password text.
 */
#include "commands/password.h"

void Password::OnOK(std::string_view editText) {
    m_bConfirmed = 1;
    // Assigning alone could free the old buffer unwiped.
    WipeSecret(m_strPassword);
    m_strPassword.assign(editText);
}
