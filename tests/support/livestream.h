#pragma once
// What a newer-dialect controller streams while a motor runs: its full block
// cycle (ids 0..54, the live-status blocks every seventh frame) built from one
// word image, for the simulator to repeat.
#include <array>
#include <cstdint>

#include "support/ctrlframes.h"

using LiveWordImage = std::array<uint16_t, 256>;

// The motor state the image describes.
struct RunningMotor {
    int speedRpm = 3000;
    int voltageTenths = 720;        // 72.0 V
    int lineCurrentQuarters = 160;  // 40 A
    int throttle = 128;
    int motorTemp = 60;
    int controllerTemp = 45;
    int odometerTenths = 1234;     // 123.4 km
    int ratedVoltageTenths = 720;  // the controller's rated voltage, 72 V
};

// Forward in D at speed level 2, operation password entered, no alarm, the
// motor running; the phase currents read 120 A (A) and 200 A (C).
LiveWordImage RunningMotorImage(const RunningMotor& motor);

// Blocks 0..54 of the image in the controller's order.
Bytes LiveBlockCycle(const LiveWordImage& image);

// A running motor whose speed, line current, throttle and voltage sweep, so
// that every frame of the stream (the cycle's order, frames of it) carries
// new values.
Bytes MovingMotorStream(int frames);
