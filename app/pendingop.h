#pragma once
// The view's multi-step operations (m_nPendingOp): a command sets the first
// state, the scheduler runs one step every 200 ms, and each sequence returns
// to idle by itself. Any other value is left alone.
constexpr int PENDOP_IDLE = 0;
// The save: stamp the controller with the PC's time and date, then save.
constexpr int PENDOP_SAVE = 2;
constexpr int PENDOP_SEND_TIME = 22;
constexpr int PENDOP_SEND_DATE = 1;
constexpr int PENDOP_SAVE_COMMAND = 3;
// The small-current preset: line current, phase current, high throttle,
// word 213 cleared, then the cancel-learn request.
constexpr int PENDOP_SMALL_CURRENT = 4;
constexpr int PENDOP_PHASE_CURRENT = 5;
constexpr int PENDOP_THROTTLE_HIGH = 6;
constexpr int PENDOP_CLEAR_WORD213 = 7;
constexpr int PENDOP_CANCEL_LEARN = 8;
