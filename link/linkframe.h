#pragma once
// The link's side of the main frame: the frame senders every command uses,
// the protocol flag the receiver sets, the serial port, and the state the
// receiver, the scheduler and the firmware updater share. The main frame is
// one of these; nothing here knows about windows.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "link/bytesink.h"
#include "link/commandencoders.h"
#include "link/firmwareimage.h"
#include "link/frames.h"
#include "link/serialport.h"

class CControllerState;

// What keeps copies of received values above the link (the view's shown
// copies of the settings), to be forgotten with the link's own records.
class IReceivedCopies {
  public:
    virtual void ForgetReceivedCopies() = 0;

  protected:
    ~IReceivedCopies() = default;
};

// The firmware image and its checksums are the frame's own (CFirmwareImage).
// What a sender returns when the port did not take its frame (closed, lost,
// or the frame too long for its buffer); a refused value is -1.
constexpr int kFrameRefused = -2;

class CLinkFrame : public CFirmwareImage {
  public:
    // Also readies the process-wide link state: the controller set gets its
    // product defaults and is marked as a CRC link, the updater goes idle.
    CLinkFrame();
    virtual ~CLinkFrame() = default;
    CLinkFrame(const CLinkFrame&) = delete;
    CLinkFrame& operator=(const CLinkFrame&) = delete;

    // Where frames go: the serial port unless told otherwise (tests point it at a recorder).
    void SetTxSink(IByteSink* sink) { m_pTxSink = sink; }
    IByteSink* TxSink() const { return m_pTxSink; }

    // The port has just been opened (or reopened): the link counts as on, the
    // receiver starts over, and everything received is forgotten
    // (ForgetReceived) until the device now on the line reports it.
    void OnLinkOpened();

    // Forgets every record of what the controller reported: a second device
    // on the line must not inherit the first one's values. Every port open
    // (start-up scan, "On", the firmware update's reopen) comes through here,
    // so a new record of received values is cleared by adding it here.
    void ForgetReceived();

    // A valid controller frame in dialect `crc` (1 newer, 0 older) sets the
    // protocol flag and the controller set's m_bCrcLink. A change of dialect
    // on the open port means another controller, or the same one on other
    // firmware: what it reported in the old dialect is in other units and
    // fields, so everything received is forgotten (OnDialectChanged) before
    // the frame that showed the change is decoded.
    void TakeDialect(int crc);
    void OnDialectChanged();

    // The controller state the receiver fills, whose record of reported
    // values ForgetReceived clears; it registers itself (none in some tests).
    CControllerState* m_pCtrlState = nullptr;
    // The copies ForgetReceived forgets above the link; the view registers
    // itself (none in some tests).
    IReceivedCopies* m_pReceivedCopies = nullptr;

    // The 10 ms frame timer: one step of a firmware update while its dialog
    // is open (see link/download.h).
    void OnTimer();

    // Completes the LongFrame whose n payload bytes already stand in
    // m_abyLongFrame from index 4 and sends it. The senders return 0 when the
    // port took the frame, kFrameRefused when it did not.
    int SendFrame(int address, size_t payloadLength);
    int SendRequest(uint8_t code);
    int SendPollBytes();
    int SendStopCommand(uint8_t a);
    int SendActionCommand(uint8_t code);
    int SendDate(int year, int month, int day);
    int SendTime(int hour, int minute, int second);
    // In the dialect given, whatever the link flag says now: a sequence keeps
    // the dialect it started in.
    int SendDate(int year, int month, int day, bool crc);
    int SendTime(int hour, int minute, int second, bool crc);

    // Setting encoders: each range-checks its value, scales it and sends it
    // in the controller's dialect (the whole word in a LongFrame, else the
    // setting's ShortFrame). 0 when sent, -1 when the value was refused,
    // kFrameRefused when the port did not take the frame.
    // Their rows are in link/commandencoders.cpp.
    int SetEcoAccRatio(int a) { return SendEncoded(Encoder::EcoAccRatio, a); }
    int SetSpeedSkp(int a, int v) { return SendEncoded(Encoder::SpeedSkp, v, a); }
    int SetLd(int v) { return SendEncoded(Encoder::Ld, v); }
    int SetLq(int v) { return SendEncoded(Encoder::Lq, v); }
    int SetTorqueCoeff(int a) { return SendEncoded(Encoder::TorqueCoeff, a); }
    int SetMorse(int a) { return SendEncoded(Encoder::Morse, a); }
    int SetPark(int a) { return SendEncoded(Encoder::Park, a); }
    int SetPc13(int a) { return SendEncoded(Encoder::Pc13, a); }
    int SetAn(int a) { return SendEncoded(Encoder::An, a); }
    int SetLm(int a) { return SendEncoded(Encoder::Lm, a); }
    int SetGear(int a) { return SendEncoded(Encoder::Gear, a); }
    int SetCanComm(int v) { return SendEncoded(Encoder::CanComm, v); }
    int SetCapCoeff(int v) { return SendEncoded(Encoder::CapCoeff, v); }
    int SetTempCoeff(int v) { return SendEncoded(Encoder::TempCoeff, v); }
    int SetPhaseOffset(int a) { return SendEncoded(Encoder::PhaseOffset, a); }
    int SetTempDetect(int a) { return SendEncoded(Encoder::TempDetect, a); }
    int SetPolePairs(int a) { return SendEncoded(Encoder::PolePairs, a); }
    int SetMotorDir(int a) { return SendEncoded(Encoder::MotorDir, a); }
    int SetMaxSpeed(int a) { return SendEncoded(Encoder::MaxSpeed, a); }
    int SetLowSpeed(int a) { return SendEncoded(Encoder::LowSpeed, a); }
    int SetMidSpeed(int a) { return SendEncoded(Encoder::MidSpeed, a); }
    int SetBackSpeed(int a) { return SendEncoded(Encoder::BackSpeed, a); }
    int SetRatedPower(int a) { return SendEncoded(Encoder::RatedPower, a); }
    int SetRatedVoltage(double v) { return SendEncoded(Encoder::RatedVoltage, v); }
    int SetRatedSpeed(int a) { return SendEncoded(Encoder::RatedSpeed, a); }
    int SetBrake(int a) { return SendEncoded(Encoder::Brake, a); }
    int SetLowVolProtect(double v) { return SendEncoded(Encoder::LowVolProtect, v); }
    int SetCap0Coeff(int a) { return SendEncoded(Encoder::Cap0Coeff, a); }
    int SetCap100Coeff(int a) { return SendEncoded(Encoder::Cap100Coeff, a); }
    int SetSpeedSki(int a) { return SendEncoded(Encoder::SpeedSki, a); }
    int SetLowThrottle(int a) { return SendEncoded(Encoder::LowThrottle, a); }
    int SetHighThrottle(int a) { return SendEncoded(Encoder::HighThrottle, a); }
    int SetFollow(int a) { return SendEncoded(Encoder::Follow, a); }
    int SetThrottleRsp(int a) { return SendEncoded(Encoder::ThrottleRsp, a); }
    int SetSpeedPulse(int a) { return SendEncoded(Encoder::SpeedPulse, a); }
    int SetRpmPoint(int a, int point) { return SendEncoded(Encoder::RpmPoint, a, point); }
    int SetIsMinCoeffPoint(int a, int point) {
        return SendEncoded(Encoder::IsMinCoeffPoint, a, point);
    }
    int SetCurrentPoint(int a, int which) { return SendEncoded(Encoder::CurrentPoint, a, which); }
    // On the newer dialect sends the pair of m_anPiGain that shares the gain's word.
    int SetPiGain(int a, int which) { return SendEncoded(Encoder::PiGain, a, which); }
    int SetStopBackCurr(int a) { return SendEncoded(Encoder::StopBackCurr, a); }
    int SetBackThrottleZero(int a) { return SendEncoded(Encoder::BackThrottleZero, a); }
    int SetCurveSample(int a) { return SendEncoded(Encoder::CurveSample, a); }
    int SetMaxBackCurr(int a) { return SendEncoded(Encoder::MaxBackCurr, a); }
    int SetMaxPhaseCurr(double v) { return SendEncoded(Encoder::MaxPhaseCurr, v); }
    int SetMaxLineCurr(double v) { return SendEncoded(Encoder::MaxLineCurr, v); }
    int SetBattInnerRes(int a) { return SendEncoded(Encoder::BattInnerRes, a); }
    int SetAccStep(double v) { return SendEncoded(Encoder::AccStep, v); }
    int SetDecStep(int a) { return SendEncoded(Encoder::DecStep, a); }
    int SetSpeedAnalog(int a) { return SendEncoded(Encoder::SpeedAnalog, a); }
    int SetFunctionWord(int w) { return SendEncoded(Encoder::FunctionWord, w); }
    // Any encoder by its row: what the setting commands call, whose rows name
    // the encoder (the point is the second argument where an encoder has one).
    int SendEncoded(Encoder encoder, double value, int point = 0);

    // Build buffers shared by every encoder (sending copies them).
    std::array<uint8_t, kShortFrameSize> m_abyShortFrame{};
    std::array<uint8_t, kLongFrameBufferSize> m_abyLongFrame{};
    int m_bCrcProtocol = 1;

    // Link state shared by the receiver, the scheduler, the commands and the
    // firmware updater. BOOL members hold 0 or 1.
    int m_nPortBaud = 19200;        // only used when the updater reopens the port
    int m_nLiveSpeed = 0;           // rpm from the last live-status frame
    int m_bInitPending = 0;         // first-paint link start-up still to run
    int m_bMonitor = 1;             // 0 while the firmware-update dialog owns the link
    uint8_t m_bRefreshFromDoc = 0;  // next view tick shows the loaded document set
    int m_bPortOpen = 0;
    int m_nCtrlFamily = 1;  // controller family code as received
    int m_bCanOpen = 0;     // nothing sets it: there is no CAN link
    int m_nRxState = 0;     // receiver: 0 idle, 1 identifier, 2..15 frame index, 600 scan line
    int m_nExtBlocks = 0;   // extended blocks received in order
    int m_bCommOn = 0;      // link switched on; follows m_bPortOpen
    int m_nRxIndex = 0;     // receiver: next position of a Bluetooth scan line
    // The six PI gains as last sent, in the byte order of words 15 to 17; a
    // gain command fills its pair before calling SetPiGain.
    std::array<int, 6> m_anPiGain{};
    int16_t m_nPortNumber = 3;  // COM number in use

    // The controller link. Frames go to it unless SetTxSink() points elsewhere.
    CSerialPort m_serialPort;
    // Runs or stops the 10 ms frame timer, whose only work is the firmware
    // update: the updater switches it on for an update and off after it, so
    // an idle program is not woken a hundred times a second. Set by the
    // program; empty while there is no window (tests).
    std::function<void(bool run)> m_runFrameTimer;

  private:
    int SendBytes(const uint8_t* data, size_t length);
    void StepUpdate();
    void SendBootPackage();

    IByteSink* m_pTxSink = &m_serialPort;
    // The newer dialect's time stamp waits here for SendDate, so frames sent
    // in between through m_abyLongFrame cannot overwrite it.
    std::array<uint8_t, 3> m_abyPendingTime{};
};
