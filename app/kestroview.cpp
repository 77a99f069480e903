#include "app/kestroview.h"

#include "app/commandids.h"
#include "app/displaycommands.h"
#include "app/mainfrm.h"
#include "app/settingrow.h"
#include "app/updatecommands.h"

CKestroView::CKestroView(CMainFrame& frame) : m_frame(frame), m_ctrl(frame) {
    m_shown = InitialShownCopies();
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

CKestroView::~CKestroView() = default;

double& CKestroView::ShownCopy(int id) {
    const SettingRow* row = FindSettingRow(id);
    const int group = row ? ShownGroupOf(*row) : -1;
    if (group < 0 || static_cast<size_t>(group) >= m_shown.size()) {
        m_noShownCopy = kShownNever;
        return m_noShownCopy;
    }
    return m_shown[static_cast<size_t>(group)];
}
