#pragma once
// The program's window and core in this process, linked to the controller
// simulator through the real serial port, for tests that use the ribbon as
// the user does and read what reaches the line.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "app/applook.h"
#include "link/para.h"
#include "sim/controllersim.h"
#include "sim/simportmap.h"
#include "support/ctrlframes.h"
#include "support/hexbytes.h"
#include "support/programrunner.h"
#include "wx/mainwindow.h"
#include "wx/programcore.h"

// Lets the event loop run (timer ticks, received bytes) until pred holds.
template <typename Pred>
bool RunUntil(Pred pred, std::chrono::milliseconds timeout) {
    return WaitFor(
        [&] {
            wxTheApp->Yield(true);
            return pred();
        },
        timeout);
}

using FrameMatch = std::function<bool(const Bytes&)>;

inline FrameMatch Exactly(const char* hex) {
    return [frame = HexBytes(hex)](const Bytes& f) { return f == frame; };
}

// A frame that starts so and is this long: the time stamps carry the PC's clock.
inline FrameMatch StartsWith(const char* hex, size_t size) {
    return [start = HexBytes(hex), size](const Bytes& f) {
        return f.size() == size && std::equal(start.begin(), start.end(), f.begin());
    };
}

// The frames the program sent since `from`.
inline std::vector<Bytes> FramesSince(const ControllerSimulator& sim, size_t from) {
    const std::vector<uint8_t> all = sim.Received();
    const std::vector<uint8_t> part(all.begin() + static_cast<long>(std::min(from, all.size())),
                                    all.end());
    return ControllerSimulator::SplitCommandFrames(part);
}

// The program sent frames matching these, in this order, since `from`; the
// scheduler's requests may stand in between.
inline bool LineCarries(const ControllerSimulator& sim, size_t from,
                        const std::vector<FrameMatch>& frames) {
    const auto sent = FramesSince(sim, from);
    auto at = sent.begin();
    for (const FrameMatch& match : frames) {
        at = std::find_if(at, sent.end(), match);
        if (at == sent.end())
            return false;
        ++at;
    }
    return true;
}

class ProgramOnTheLine : public ::testing::Test {
  protected:
    static constexpr int kSimCom = 6;

    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen()) << "no pseudo-terminal available";
        savedDoc = g_ParaDoc;
        profilePath = wxFileName::CreateTempFileName("kestro-profile");
        profile = std::make_unique<wxFileConfig>("", "", profilePath, "", wxCONFIG_USE_LOCAL_FILE);
        window = new MainWindow(MainRibbon(), profile.get(), kAppLookDefault);
        core = std::make_unique<ProgramCore>(*window);
        // The link start-up on the simulator's line, as the first paint runs it.
        CMainFrame& frame = core->Frame();
        frame.m_serialPort.SetPortMap(SimulatorOnlyPortMap(sim, kSimCom));
        g_ParaDoc.m_nComPort = kSimCom;
        g_ParaDoc.m_nBaudRate = 19200;
        frame.m_pView = &core->View();
        frame.m_bInitPending = 0;
        core->View().InitCommunication();
        ASSERT_EQ(frame.m_bPortOpen, 1);
    }
    void TearDown() override {
        // As in the program: the window goes first, the core after it.
        delete window;
        core.reset();
        if (wxFileExists(profilePath))
            wxRemoveFile(profilePath);
        g_ParaDoc = savedDoc;
    }

    // Sends bytes until pred holds and returns how many copies went, 0 when
    // it never did. The port drops input not yet read before each block it
    // sends (the start-up's request, a keep-alive), so bytes that arrive just
    // then are lost: they go again, as a controller that streams would.
    template <typename Pred>
    int SendUntil(const Bytes& bytes, Pred pred) {
        for (int sent = 1; sent <= 10; ++sent) {
            if (!sim.Send(bytes))
                return 0;
            if (RunUntil(pred, std::chrono::seconds(3)))
                return sent;
        }
        return 0;
    }

    // Sends the controller frame until the program has taken it.
    void Announce(const Bytes& frame) {
        const int before = core->View().m_ctrl.m_nRxFrameCount;
        const int sent =
            SendUntil(frame, [&] { return core->View().m_ctrl.m_nRxFrameCount > before; });
        ASSERT_GT(sent, 0) << "the program took none of ten " << HexText(frame);
        // A copy still on its way is taken before anything else is announced
        // (one the port dropped never is).
        RunUntil([&] { return core->View().m_ctrl.m_nRxFrameCount >= before + sent; },
                 std::chrono::seconds(2));
    }

    ControllerSimulator sim;
    CPara savedDoc;
    wxString profilePath;
    std::unique_ptr<wxFileConfig> profile;
    MainWindow* window = nullptr;
    std::unique_ptr<ProgramCore> core;
};
