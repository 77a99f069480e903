/*
 * Splits a single reading of the system clock into local calendar fields and milliseconds, so both
 * parts describe the same moment.
 */
#include "app/localtime.h"

#include <chrono>
#include <ctime>

LocalDateTime ReadLocalDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalDateTime t;
    // The tm structure counts years from 1900 and months from 0.
    t.year = parts.tm_year + 1900;
    t.month = parts.tm_mon + 1;
    t.day = parts.tm_mday;
    t.hour = parts.tm_hour;
    t.minute = parts.tm_min;
    t.second = parts.tm_sec;
    t.millisecond = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000);
    return t;
}
