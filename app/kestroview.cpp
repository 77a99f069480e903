/*
 * Builds the main view and fills its command table, one registration function per command area.
 * The constructor also hands the view to the frame as its received-copies target, and the
 * destructor withdraws it.
 */
#include "app/kestroview.h"

#include "app/commandids.h"
#include "app/displaycommands.h"
#include "app/mainfrm.h"
#include "app/settingrow.h"
#include "app/updatecommands.h"

CKestroView::CKestroView(CMainFrame& frame) : m_frame(frame), m_ctrl(frame) {
    m_shown = InitialShownCopies();
    // Sized from m_shown, so the initial copies must be in place first.
    m_shownFrom.assign(m_shown.size(), ShownFrom::Typed);
    m_frame.m_pReceivedCopies = this;
    RegisterCommands();
}

void CKestroView::RegisterCommands() {
    // Controller login.
    m_commands.Add(ID_BUTTON_PASSWORD2, [this] { OnButtonPassword2(); });

    // Display and view commands.
    RegisterDisplayCommands(*this);

    // Action commands.
    RegisterActionCommands();

    // Setting commands.
    RegisterProductNumberCommands();
    RegisterSettingCommands();

    // Connection panel and Bluetooth module.
    RegisterConnectionCommands();

    // Firmware update.
    RegisterFirmwareUpdateCommands(m_commands, m_frame);

    // Parameter transfer.
}

CKestroView::~CKestroView() {
    // Clears the pointer only while it is still this view's own.
    if (m_frame.m_pReceivedCopies == this)
        m_frame.m_pReceivedCopies = nullptr;
}
