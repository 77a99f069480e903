/*
 * Builds command frames in the two shared buffers and hands them to the sink through SendBytes.
 * LongFrame senders first place their payload after the header, then SendFrame adds the header and
 * CRC around it; ShortFrame senders go through BuildShortFrame. In the newer dialect SendTime must
 * run before SendDate, which carries both in one frame.
 */
#include <cstring>

#include "link/framecrc.h"
#include "link/linkframe.h"

int CLinkFrame::SendBytes(const uint8_t* data, size_t length) {
    return m_pTxSink && m_pTxSink->SendBlock(data, length) ? 0 : kFrameRefused;
}

int CLinkFrame::SendFrame(int address, size_t payloadLength) {
    if (payloadLength > kLongFrameMaxPayload)
        return -1;  // would not fit the buffer
    auto& f = m_abyLongFrame;
    f[0] = kFrameStart;
    f[1] = LongFrameLengthCode(payloadLength);
    f[2] = static_cast<uint8_t>(address & 0xFF);
    f[3] = f[2];
    // The CRC covers header and payload and follows them low byte first. A 2-byte payload gives
    // covered = 6, the CRC in f[6] and f[7], and 8 bytes sent.
    const size_t covered = kLongFrameHeaderSize + payloadLength;
    const uint16_t crc = CalcFrameCrc(f.data(), covered);
    f[covered] = static_cast<uint8_t>(crc & 0xFF);
    f[covered + 1] = static_cast<uint8_t>(crc >> 8);
    return SendBytes(f.data(), covered + 2);
}

int CLinkFrame::SendRequest(uint8_t code) {
    BuildShortFrame(m_abyShortFrame.data(), 0x13, 0x07, 0x01, code);
    return SendBytes(m_abyShortFrame.data(), kShortFrameSize);
}

int CLinkFrame::SendPollBytes() {
    uint8_t poll[8];
    std::memset(poll, 0xF0, sizeof poll);
    return SendBytes(poll, sizeof poll);
}

int CLinkFrame::SendStopCommand(uint8_t a) {
    BuildShortFrame(m_abyShortFrame.data(), 0x13, 0x08, a, 0xA3);
    return SendBytes(m_abyShortFrame.data(), kShortFrameSize);
}

int CLinkFrame::SendActionCommand(uint8_t code) {
    m_abyLongFrame[4] = 0x88;
    m_abyLongFrame[5] = code;
    return SendFrame(PW_COMMAND, 2);
}

int CLinkFrame::SendTime(int hour, int minute, int second) {
    return SendTime(hour, minute, second, m_bCrcProtocol != 0);
}

int CLinkFrame::SendTime(int hour, int minute, int second, bool crc) {
    if (crc) {
        // Sent with the date; see SendDate.
        m_abyPendingTime = {static_cast<uint8_t>(hour), static_cast<uint8_t>(minute),
                            static_cast<uint8_t>(second)};
        // Nothing has gone out yet, so a port that refuses the frame shows only in SendDate's
        // result.
        return 0;
    }
    // Each part goes out one higher: 0:00:00 as 1, 1, 1 and 23:59:59 as 24, 60, 60.
    BuildShortFrame(m_abyShortFrame.data(), 0x15, static_cast<uint8_t>(hour + 1),
                    static_cast<uint8_t>(minute + 1), static_cast<uint8_t>(second + 1));
    return SendBytes(m_abyShortFrame.data(), kShortFrameSize);
}

int CLinkFrame::SendDate(int year, int month, int day) {
    return SendDate(year, month, day, m_bCrcProtocol != 0);
}

int CLinkFrame::SendDate(int year, int month, int day, bool crc) {
    // 2000 + 48 is 2048, whose low byte is 0, so the byte counts years from 2000: 2024 gives 24.
    const uint8_t yearByte = static_cast<uint8_t>((year + 48) & 0xFF);
    if (crc) {
        uint8_t* payload = m_abyLongFrame.data() + kLongFrameHeaderSize;
        payload[0] = yearByte;
        payload[1] = static_cast<uint8_t>(month);
        payload[2] = static_cast<uint8_t>(day);
        payload[3] = m_abyPendingTime[0];
        payload[4] = m_abyPendingTime[1];
        payload[5] = m_abyPendingTime[2];
        return SendFrame(PW_DATE_TIME, 6);
    }
    BuildShortFrame(m_abyShortFrame.data(), 0x14, yearByte, static_cast<uint8_t>(month),
                    static_cast<uint8_t>(day));
    return SendBytes(m_abyShortFrame.data(), kShortFrameSize);
}

int CLinkFrame::SendEncoded(Encoder encoder, double value, int point) {
    const std::optional<EncodedCommand> cmd =
        EncodeCommand(encoder, value, point, m_bCrcProtocol != 0, m_anPiGain);
    // An empty result is a refused value: nothing is sent and both build buffers keep their
    // contents.
    if (!cmd)
        return -1;
    if (cmd->longFrame) {
        m_abyLongFrame[kLongFrameHeaderSize] = cmd->payload[0];
        m_abyLongFrame[kLongFrameHeaderSize + 1] = cmd->payload[1];
        return SendFrame(cmd->word, cmd->payload.size());
    }
    BuildShortFrame(m_abyShortFrame.data(), cmd->code, cmd->data[0], cmd->data[1], cmd->data[2]);
    return SendBytes(m_abyShortFrame.data(), kShortFrameSize);
}
