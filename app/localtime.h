#pragma once
// The PC's local date and time, as the pending operations stamp it on the
// controller.
struct LocalDateTime {
    int year = 0;  // four digits
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

LocalDateTime ReadLocalDateTime();
