#include "app/kestroview.h"

#include "app/commandids.h"
#include "app/displaycommands.h"
#include "app/mainfrm.h"

CKestroView::CKestroView(CMainFrame& frame) : m_frame(frame), m_ctrl(frame) {
    m_anNrpmShown.fill(kNeverShown);
    m_anIsmincoeffShown.fill(kNeverShown);
    RegisterCommands();
}

void CKestroView::RegisterCommands() {
    // Controller login.
    m_commands.Add(ID_BUTTON_PASSWORD2, [this] { OnButtonPassword2(); });

    // Display and view commands.
    RegisterDisplayCommands(*this);

    // Action commands.

    // Setting commands.

    // Connection panel and Bluetooth module.
    RegisterConnectionCommands();

    // Firmware update.

    // Parameter transfer.
}

CKestroView::~CKestroView() = default;
