/*
 * Wires a frame and view to the simulator through a serial port and plays one firmware update at a
 * time. The constructor opens the port and plugs in the fake message boxes and dialog; Update then
 * runs the real command, whose modal dialog calls back into a loop that stands in for the
 * program's message loop. That loop records the results before the dialog closes.
 */
#include "support/updaterig.h"

#include <thread>

#include "app/commandids.h"
#include "link/download.h"
#include "link/processstate.h"
#include "sim/simportmap.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

bool IsFinal(const std::string& state) {
    return state == "Upgrade Success" || state == "Upgrade Failed" || state == "No Answer";
}

}  // namespace

UpdateRig::ProcessReset::ProcessReset() {
    // `reset` is the rig's first member, so this runs before the simulator, frame and view are
    // built.
    ResetProcessState();
}

UpdateRig::UpdateRig(std::chrono::milliseconds receiveBatching) {
    if (!sim.IsOpen())
        return;
    CSerialPort& port = frame.m_serialPort;
    port.SetReceiveBatching(receiveBatching);
    port.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
    port.SetRxHandler([this](uint8_t byte, int number) { view.OnRxByte(byte, number); });
    frame.m_nPortNumber = kSimCom;
    m_ready = port.OpenPort(kSimCom) && port.StartCommThread();
    frame.m_bPortOpen = m_ready ? 1 : 0;
    frame.m_pUi = &ui;
    frame.m_pDownloadDialog = &dialog;
}

UpdateRig::~UpdateRig() {
    // Closed here because the receive handler calls into view, which is destroyed before frame and
    // its port.
    frame.m_serialPort.CloseComPort();
    g_dlgDownload = CDownload{};
}

speed_t UpdateRig::LineSpeed() const {
    const std::optional<termios> tio = sim.SlaveAttributes();
    return tio ? cfgetospeed(&*tio) : 0;
}

void UpdateRig::Update(const std::string& path, int baud, std::chrono::seconds patience) {
    ui.answer = path;
    frame.m_nPortBaud = baud;
    speedDuring = 0;
    dialog.whileOpen = [this, patience](CDownload& d) {
        const size_t sentBefore = sim.Received().size();
        const auto start = Clock::now();
        auto tick = start;
        while (!IsFinal(dialog.shownState) && Clock::now() - start < patience) {
            frame.m_serialPort.DispatchReceived();
            frame.OnTimer();
            if (speedDuring == 0)
                speedDuring = LineSpeed();
            // The deadline advances by a fixed 10 ms, so a pass that takes 4 ms sleeps for about 6
            // and the timer does not drift.
            tick += 10ms;
            std::this_thread::sleep_until(tick);
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count();
        bytesSent = sim.Received().size() - sentBefore;
        finalPackage = d.m_nPackage;
        if (beforeClose)
            beforeClose();
    };
    view.m_commands.Run(ID_BUTTON_UPGRADE);
}
