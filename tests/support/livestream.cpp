/*
 * Builds test traffic in three steps: RunningMotorImage() turns a motor state into controller
 * words, LiveBlockCycle() packs them six at a time into one frame per block id, and
 * MovingMotorStream() runs both for each frame number with new motor values, keeping one frame of
 * each cycle.
 */
#include "support/livestream.h"

#include "link/liveimage.h"

LiveWordImage RunningMotorImage(const RunningMotor& motor) {
    LiveWordImage w{};
    constexpr uint16_t kGearDrive = 1, kSpeedLevel2 = 2 << 2, kTurning = 1 << 5;
    constexpr uint16_t kPasswordEntered = 1 << 11;
    w[226] = kGearDrive | kSpeedLevel2 | kTurning | kPasswordEntered;
    w[227] = 0;  // no alarm
    w[229] = static_cast<uint16_t>(motor.speedRpm);
    w[232] = static_cast<uint16_t>(motor.voltageTenths);
    w[234] = static_cast<uint16_t>(motor.lineCurrentQuarters);
    w[237] = static_cast<uint16_t>(motor.throttle);
    // Phase currents as 24-bit squares: sqrt(0x000EBF) x 125 / 64 = 120 A,
    // sqrt(0x0028F6) x 125 / 64 = 200 A.
    w[240] = 0x0E00;
    // Word 241 is shared: its low byte ends the first square and its high byte starts the second.
    // Taken low byte first, words 240 to 242 read 00 0E BF, then 00 28 F6.
    w[241] = 0x00BF;
    w[242] = 0xF628;
    w[244] = static_cast<uint16_t>(motor.motorTemp);
    w[219] = static_cast<uint16_t>(motor.controllerTemp);
    w[215] = 0x2000;  // status word 3: running
    // 70000 tenths would split into 4464 here and 1 in word 129.
    w[109] = static_cast<uint16_t>(motor.odometerTenths & 0xFFFF);
    w[129] = static_cast<uint16_t>(motor.odometerTenths >> 16);
    w[23] = static_cast<uint16_t>(motor.ratedVoltageTenths);
    return w;
}

Bytes LiveBlockCycle(const LiveWordImage& image) {
    Bytes cycle;
    for (int id = 0; id < kAddressedBlockCount; ++id) {
        const int first = BlockAddrTable[id];
        std::array<uint16_t, 6> words{};
        for (int k = 0; k < 6; ++k) words[k] = image[first + k];
        const Bytes frame = MakeCrcFrame(id, words);
        cycle.insert(cycle.end(), frame.begin(), frame.end());
    }
    return cycle;
}

Bytes MovingMotorStream(int frames) {
    Bytes stream;
    for (int f = 0; f < frames; ++f) {
        // Triangle sweeps of different periods, so every live frame differs.
        auto sweep = [f](int low, int high, int period) {
            // With period 43, f = 50 gives phase 50 and step 36, so the throttle is 255 * 36 / 43
            // = 213, on its way down.
            const int phase = f % (2 * period);
            const int step = phase < period ? phase : 2 * period - phase;
            return low + (high - low) * step / period;
        };
        RunningMotor motor;
        motor.speedRpm = sweep(0, 6000, 97);
        motor.lineCurrentQuarters = sweep(0, 400, 61);
        motor.throttle = sweep(0, 255, 43);
        motor.voltageTenths = sweep(600, 840, 71);
        const int id = f % kAddressedBlockCount;
        const Bytes cycle = LiveBlockCycle(RunningMotorImage(motor));
        // Relies on 16 bytes a frame: f = 57 gives id 2, bytes 32 to 47.
        stream.insert(stream.end(), cycle.begin() + 16 * id, cycle.begin() + 16 * (id + 1));
    }
    return stream;
}
