// Closing the main window: curve settings kept, controller stopped, port released.
#include "app/frameclose.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mainfrm.h"
#include "support/hexbytes.h"

namespace {

// A port whose writes wait in a queue, as the real port's thread writes them
// later; closing throws away whatever has not reached the line.
class QueuedPort : public IByteSink {
  public:
    bool SendBlock(const uint8_t* data, size_t length) override {
        if (!open)
            return false;
        queued.emplace_back(data, data + length);
        events.push_back("queue");
        return true;
    }
    void Drain() {
        for (auto& block : queued) line.push_back(block);
        queued.clear();
        events.push_back("drain");
    }
    void Close() {
        queued.clear();
        open = false;
        events.push_back("close");
    }
    bool open = true;
    std::vector<std::vector<uint8_t>> queued, line;
    std::vector<std::string> events;
};

class FrameTargets : public IFrameCloseTargets {
  public:
    FrameTargets(CMainFrame& frame, QueuedPort& port) : m_frame(frame), m_port(port) {}
    void SaveCurveSettings() override { m_port.events.push_back("save"); }
    bool IsPortOpen() const override { return m_port.open; }
    void SendStopCommand() override { m_frame.SendStopCommand(1); }
    void DrainTransmit() override { m_port.Drain(); }
    void ClosePort() override { m_port.Close(); }

  private:
    CMainFrame& m_frame;
    QueuedPort& m_port;
};

TEST(FrameClose, StopCommandReachesTheLineBeforeThePortCloses) {
    for (int crc : {0, 1}) {  // the stop command has one form in both dialects
        CMainFrame frame;
        frame.m_bCrcProtocol = crc;
        QueuedPort port;
        frame.SetTxSink(&port);
        FrameTargets targets(frame, port);

        RunFrameClose(targets);

        ASSERT_EQ(port.line.size(), 1u);
        EXPECT_EQ(port.line[0], HexBytes("AA 13 EC 08 01 A3 55 AA"));
        EXPECT_EQ(port.events, (std::vector<std::string>{"save", "queue", "drain", "close"}));
        EXPECT_FALSE(port.open);
    }
}

TEST(FrameClose, WithoutOpenPortOnlySavesCurveSettings) {
    CMainFrame frame;
    QueuedPort port;
    port.open = false;
    frame.SetTxSink(&port);
    FrameTargets targets(frame, port);

    RunFrameClose(targets);

    EXPECT_TRUE(port.line.empty());
    EXPECT_EQ(port.events, (std::vector<std::string>{"save"}));
}

}  // namespace
