#pragma once
// A main frame and view whose serial port reaches the simulator, with the
// update's file chooser and progress dialog played by the rig: while the
// dialog is open its loop hands the received bytes over and runs the frame
// timer every 10 ms, as the program's timer does, until the update has ended.
#include <termios.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/kestroview.h"
#include "app/mainfrm.h"
#include "sim/controllersim.h"
#include "support/updatefakes.h"

class UpdateRig {
  public:
    static constexpr int kSimCom = 5;

    // `receiveBatching`: the port's receive batching (the program reads in
    // batches of one scheduler tick; tests read at once).
    explicit UpdateRig(std::chrono::milliseconds receiveBatching = std::chrono::milliseconds(0));
    ~UpdateRig();
    UpdateRig(const UpdateRig&) = delete;
    UpdateRig& operator=(const UpdateRig&) = delete;

    // The port is open on the simulator.
    bool Ready() const { return m_ready; }

    // Picks `path`, sets the update's baud and runs "Update"; returns once the
    // dialog has closed (at the latest `patience` after it opened).
    void Update(const std::string& path, int baud,
                std::chrono::seconds patience = std::chrono::seconds(60));

    // The simulator's line speed as the program set it (0 if unknown).
    speed_t LineSpeed() const;

    struct ProcessReset {
        ProcessReset();
    };

    ProcessReset reset;
    ControllerSimulator sim;
    CMainFrame frame;
    CKestroView view{frame};
    UpdateUi ui;
    ScriptedDownloadDialog dialog;

    // Runs in the dialog's loop just before it closes.
    std::function<void()> beforeClose;

    // What the last update's dialog saw.
    speed_t speedDuring = 0;
    int finalPackage = -1;
    double seconds = 0;    // from the dialog's opening to the update's end
    size_t bytesSent = 0;  // to the controller while the dialog was open

  private:
    bool m_ready = false;
};
