// The "login" command: sends the typed 30-character password to the
// controller and starts the wait that the scheduler ends with "Login OK" or
// "Login Failed".
#include <cstring>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "commands/password.h"
#include "link/frames.h"

void CKestroView::OnButtonPassword2() {
    if (!m_pPasswordDialog)
        return;
    Password dialog;
    m_pPasswordDialog->DoModal(dialog);
    if (!dialog.m_bConfirmed)
        return;
    if (dialog.m_strPassword.size() != kPasswordMaxChars) {
        m_notices.Post("Password Length Error.");
        return;
    }
    // A closed port drops the frame; waiting twenty seconds to report that
    // would only blame the password.
    if (!m_frame.m_bPortOpen) {
        m_notices.Post("Login Failed: the port is not open.");
        return;
    }
    auto& frame = m_frame.m_abyLongFrame;
    std::memcpy(frame.data() + kLongFrameHeaderSize, dialog.m_strPassword.data(),
                kPasswordMaxChars);
    m_frame.SendFrame(PW_PASSWORD, kPasswordMaxChars);
    // The port has its own copy now; the shared build buffer must not keep
    // the password for the next frame's leftovers or a memory dump.
    WipeSecret(frame.data(), kLongFrameHeaderSize + kPasswordMaxChars + 2);
    m_nLoginAccessMark = m_ctrl.m_nAccessReports;
    m_nLoginWait = kLoginWaitCycles;
}
