// The accepted range of each setting command that checks one, typed at its
// bound and one past it, in each dialect: the bound goes out, the value past
// it sends nothing. The controller has reported every word as zero, so a
// frame shows the typed field alone.
#include <gtest/gtest.h>

#include "app/commandids.h"
#include "support/commandcheck.h"

namespace {

using namespace commandcheck;
using settingbench::EncoderFrame;
using settingbench::kNewer;
using settingbench::kOlder;
using settingbench::LongFrame;

// The other control of a packed byte pair shows zero.
void PartnersShowZero(CommandBench& b) {
    b.view.ShownCopy(ID_EDIT_LOWCURR) = 0;
    b.view.ShownCopy(ID_EDIT_MIDCURR) = 0;
    b.view.ShownCopy(ID_EDIT_LOWPHASE) = 0;
    b.view.ShownCopy(ID_EDIT_MIDPHASE) = 0;
}

// L4's low byte is a quarter of the received Lq, which a fresh view holds as
// its own start value.
void LqZero(CommandBench& b) {
    b.Received("m_nLq", 0, 27);
}

TEST(SettingBounds, SpeedCurrentAndMotorSpec) {
    const SentCase cases[] = {
        // Current limits 0..100 percent; the older controller's encoder starts at 5.
        {"LineCurr 0", ID_EDIT_LOWCURR, kNewer, "0", LongFrame(50, 0x0000), PartnersShowZero},
        {"LineCurr -1", ID_EDIT_LOWCURR, kNewer, "-1", {}, PartnersShowZero},
        {"LineCurr 100 older", ID_EDIT_LOWCURR, kOlder, "100",
         EncoderFrame(kOlder, ENC(SetCurrentPoint(100, 1)))},
        {"LineCurr 101 older", ID_EDIT_LOWCURR, kOlder, "101", {}},
        {"LineCurr 0 older", ID_EDIT_LOWCURR, kOlder, "0", {}},
        {"MidLineCurr 100", ID_EDIT_MIDCURR, kNewer, "100", LongFrame(50, 0x8000),
         PartnersShowZero},
        {"MidLineCurr 101", ID_EDIT_MIDCURR, kNewer, "101", {}, PartnersShowZero},
        {"PhaseCurr 100", ID_EDIT_LOWPHASE, kNewer, "100", LongFrame(51, 0x0080), PartnersShowZero},
        {"PhaseCurr 101", ID_EDIT_LOWPHASE, kNewer, "101", {}, PartnersShowZero},
        {"MidPhase 100", ID_EDIT_MIDPHASE, kNewer, "100", LongFrame(51, 0x8000), PartnersShowZero},
        {"MidPhase 101", ID_EDIT_MIDPHASE, kNewer, "101", {}, PartnersShowZero},
        // Ld 10..20000 and Lq 10..2000 on a CRC link; the older path has no test of its own.
        {"Ld 10", ID_SPIN_LD, kNewer, "10", LongFrame(18, 10)},
        {"Ld 9", ID_SPIN_LD, kNewer, "9", {}},
        {"Ld 20000", ID_SPIN_LD, kNewer, "20000", LongFrame(18, 20000)},
        {"Ld 20001", ID_SPIN_LD, kNewer, "20001", {}},
        {"Ld 20001 older", ID_SPIN_LD, kOlder, "20001", EncoderFrame(kOlder, ENC(SetLd(20001)))},
        {"Lq 10", ID_SPIN_LQ, kNewer, "10", LongFrame(27, 10)},
        {"Lq 9", ID_SPIN_LQ, kNewer, "9", {}},
        {"Lq 2000", ID_SPIN_LQ, kNewer, "2000", LongFrame(27, 2000)},
        {"Lq 2001", ID_SPIN_LQ, kNewer, "2001", {}},
        {"Lq 2001 older", ID_SPIN_LQ, kOlder, "2001", EncoderFrame(kOlder, ENC(SetLq(2001)))},
        // Speed limit 128..12000, newer dialect only.
        {"SpeedLimitRpm 128", ID_EDIT_SPEEDLIMITRPM, kNewer, "128", LongFrame(108, 128)},
        {"SpeedLimitRpm 127", ID_EDIT_SPEEDLIMITRPM, kNewer, "127", {}},
        {"SpeedLimitRpm 12000", ID_EDIT_SPEEDLIMITRPM, kNewer, "12000", LongFrame(108, 12000)},
        {"SpeedLimitRpm 12001", ID_EDIT_SPEEDLIMITRPM, kNewer, "12001", {}},
        {"SpeedLimitRpm 12000 older", ID_EDIT_SPEEDLIMITRPM, kOlder, "12000", {}},
        // L2 and L4 600..900, a quarter in the high byte.
        {"L2 600", ID_EDIT_WK3, kNewer, "600", LongFrame(18, 150 << 8)},
        {"L2 599", ID_EDIT_WK3, kNewer, "599", {}},
        {"L2 900", ID_EDIT_WK3, kNewer, "900", LongFrame(18, 225 << 8)},
        {"L2 901", ID_EDIT_WK3, kNewer, "901", {}},
        {"L2 900 older", ID_EDIT_WK3, kOlder, "900", {}},
        {"L4 600", ID_EDIT_WK5, kNewer, "600", LongFrame(27, 150 << 8), LqZero},
        {"L4 599", ID_EDIT_WK5, kNewer, "599", {}},
        {"L4 900", ID_EDIT_WK5, kNewer, "900", LongFrame(27, 225 << 8), LqZero},
        {"L4 901", ID_EDIT_WK5, kNewer, "901", {}},
        {"L4 900 older", ID_EDIT_WK5, kOlder, "900", {}},
    };
    for (const SentCase& c : cases) CheckSent(c);
}

TEST(SettingBounds, FunctionAndProtectionFields) {
    const SentCase cases[] = {
        // SeatDelay 1..7 in bits 5..7 of word 188.
        {"SeatDelay 1", ID_EDIT_ZUOTONGTIME, kNewer, "1", LongFrame(188, 0x0020)},
        {"SeatDelay 0", ID_EDIT_ZUOTONGTIME, kNewer, "0", {}},
        {"SeatDelay 7", ID_EDIT_ZUOTONGTIME, kNewer, "7", LongFrame(188, 0x00E0)},
        {"SeatDelay 8", ID_EDIT_ZUOTONGTIME, kNewer, "8", {}},
        {"SeatDelay 7 older", ID_EDIT_ZUOTONGTIME, kOlder, "7", {}},
        // BackPRelease: a tenth of the typed number in 1..30, bits 0..4 of word 188.
        {"BackPRelease 10", ID_EDIT_RELEASEPT, kNewer, "10", LongFrame(188, 1)},
        {"BackPRelease 9", ID_EDIT_RELEASEPT, kNewer, "9", {}},
        {"BackPRelease 309", ID_EDIT_RELEASEPT, kNewer, "309", LongFrame(188, 30)},
        {"BackPRelease 310", ID_EDIT_RELEASEPT, kNewer, "310", {}},
        {"BackPRelease 309 older", ID_EDIT_RELEASEPT, kOlder, "309", {}},
        // NoLoad 0..3 in bits 6..7 of word 156.
        {"NoLoad 0", ID_EDIT_EMPTYSPEED, kNewer, "0", LongFrame(156, 0x0000)},
        {"NoLoad 3", ID_EDIT_EMPTYSPEED, kNewer, "3", LongFrame(156, 0x00C0)},
        {"NoLoad 4", ID_EDIT_EMPTYSPEED, kNewer, "4", {}},
        {"NoLoad 3 older", ID_EDIT_EMPTYSPEED, kOlder, "3", {}},
        // SlowDCoeff at most 15, the low nibble of word 206's high byte.
        {"SlowDCoeff 15", ID_EDITPARKCOEFF, kNewer, "15", LongFrame(206, 0x0F00)},
        {"SlowDCoeff 16", ID_EDITPARKCOEFF, kNewer, "16", {}},
        // RelayOut at most 1 (bit 5 of word 156), ChargeEnable at most 1 (bit 15).
        {"RelayOut 1", ID_EDITREADYINIT, kNewer, "1", LongFrame(156, 0x0020)},
        {"RelayOut 2", ID_EDITREADYINIT, kNewer, "2", {}},
        {"ChargeEnable 1", ID_EDIT_PCEN, kNewer, "1", LongFrame(156, 0x8000)},
        {"ChargeEnable 2", ID_EDIT_PCEN, kNewer, "2", {}},
        // CurrAntiTheft 0..1: bit 12 of word 11.
        {"CurrAntiTheft 1", ID_EDIT_CURRFD, kNewer, "1", LongFrame(11, 0x1000)},
        {"CurrAntiTheft 2", ID_EDIT_CURRFD, kNewer, "2", {}},
        {"CurrAntiTheft 1 older", ID_EDIT_CURRFD, kOlder, "1", {}},
        // AntiTheftPulse 0..3 (bits 1..2 of word 6), 485Protocol 0..15 (bits 4..7).
        {"AntiTheftPulse 3", ID_EDIT_FDPULSE, kNewer, "3", LongFrame(6, 0x0006)},
        {"AntiTheftPulse 4", ID_EDIT_FDPULSE, kNewer, "4", {}},
        {"485Protocol 15", ID_EDIT_485PROT, kNewer, "15", LongFrame(6, 0x00F0)},
        {"485Protocol 16", ID_EDIT_485PROT, kNewer, "16", {}},
        {"Temp70 4", ID_EDIT_TEMP70, kNewer, "4", {}},
        // The function-word switches 0..1 go through the encoder in either dialect.
        {"FastRev 1", ID_EDIT_FASTRE, kNewer, "1", LongFrame(124, 0x1101)},
        {"FastRev 1 older", ID_EDIT_FASTRE, kOlder, "1",
         EncoderFrame(kOlder, ENC(SetFunctionWord(0x1101)))},
        {"FastRev 2", ID_EDIT_FASTRE, kNewer, "2", {}},
        {"FastRev 2 older", ID_EDIT_FASTRE, kOlder, "2", {}},
        {"0SpeedSw 1", ID_EDIT_0SPEEDSW, kNewer, "1", LongFrame(124, 0x0901)},
        {"0SpeedSw 2", ID_EDIT_0SPEEDSW, kOlder, "2", {}},
        {"GapControl 1", ID_EDIT_GEARGAP, kNewer, "1", LongFrame(124, 0x0501)},
        {"GapControl 2", ID_EDIT_GEARGAP, kOlder, "2", {}},
        // One-line positions 0..15, one nibble each of word 184.
        {"P_Pos 15", ID_EDITONELINEPCNT, kNewer, "15", LongFrame(184, 0x000F)},
        {"P_Pos 16", ID_EDITONELINEPCNT, kNewer, "16", {}},
        {"SidePos 15", ID_EDITONELINEBCCNT, kNewer, "15", LongFrame(184, 0x00F0)},
        {"SidePos 16", ID_EDITONELINEBCCNT, kNewer, "16", {}},
        {"HBarPos 15", ID_EDITONELINEHBARCNT, kNewer, "15", LongFrame(184, 0x0F00)},
        {"HBarPos 16", ID_EDITONELINEHBARCNT, kNewer, "16", {}},
        {"AntiPos 15", ID_EDITONELINEXHCNT, kNewer, "15", LongFrame(184, 0xF000)},
        {"AntiPos 16", ID_EDITONELINEXHCNT, kNewer, "16", {}},
        {"AntiPos 0", ID_EDITONELINEXHCNT, kNewer, "0", LongFrame(184, 0x0000)},
        {"AntiPos -1", ID_EDITONELINEXHCNT, kNewer, "-1", {}},
        // LearnThrottle at most 48, the low byte of word 204.
        {"LearnThrottle 48", ID_EDITLEARNTHROTTLE, kNewer, "48", LongFrame(204, 48)},
        {"LearnThrottle 49", ID_EDITLEARNTHROTTLE, kNewer, "49", {}},
        // ComShare items 0..2; the fourth item is disabled.
        {"ComShare item 2", ID_COMBO_OLCP, kNewer, "#2", LongFrame(26, 0x0080)},
        {"ComShare item 3", ID_COMBO_OLCP, kNewer, "#3", {}},
        // ECOAccRatio: items 0..7 on a CRC link, (item + 1) in the top nibble of word 190.
        {"ECOAccRatio item 7", ID_COMBO_ACC, kNewer, "#7", LongFrame(190, 0x8000)},
        {"ECOAccRatio item 8", ID_COMBO_ACC, kNewer, "#8", {}},
        {"ECOAccRatio item 16 older", ID_COMBO_ACC, kOlder, "#16",
         EncoderFrame(kOlder, ENC(SetEcoAccRatio(17)))},
        {"ECOAccRatio item 17 older", ID_COMBO_ACC, kOlder, "#17", {}},
    };
    for (const SentCase& c : cases) CheckSent(c);
}

}  // namespace
