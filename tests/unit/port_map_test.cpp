// COM numbers to devices: the user's pins and the default scan order.
#include <gtest/gtest.h>

#include <map>

#include "link/portmap.h"

namespace {

struct DefaultCase {
    int comNumber;
    const char* device;
};

class DefaultPortRule : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultPortRule, MapsNumberToDevice) {
    EXPECT_EQ(DefaultPortDevice(GetParam().comNumber), GetParam().device);
    EXPECT_EQ(CPortMap{}.DevicePath(GetParam().comNumber), GetParam().device);
}

// Adapters come before on-board UARTs, so a scan from COM1 meets a single
// plugged-in USB-serial, CDC-ACM or Bluetooth device first.
INSTANTIATE_TEST_SUITE_P(
    Numbers, DefaultPortRule,
    ::testing::Values(DefaultCase{1, "/dev/ttyUSB0"}, DefaultCase{16, "/dev/ttyUSB15"},
                      DefaultCase{17, "/dev/ttyACM0"}, DefaultCase{32, "/dev/ttyACM15"},
                      DefaultCase{33, "/dev/rfcomm0"}, DefaultCase{48, "/dev/rfcomm15"},
                      DefaultCase{49, "/dev/ttyS0"}, DefaultCase{64, "/dev/ttyS15"},
                      DefaultCase{0, ""}, DefaultCase{65, ""}, DefaultCase{-3, ""}),
    [](const ::testing::TestParamInfo<DefaultCase>& info) {
        const int n = info.param.comNumber;
        return (n < 0 ? "Minus" : "COM") + std::to_string(n < 0 ? -n : n);
    });

TEST(DefaultPortRule, EveryNumberNamesADistinctDevice) {
    std::map<std::string, int> seen;
    for (int n = 1; n <= MaxSerialPortNum; ++n) {
        const std::string device = DefaultPortDevice(n);
        EXPECT_TRUE(seen.emplace(device, n).second) << device << " twice";
    }
}

TEST(PortOverrides, PinnedNumberUsesTheUsersDevice) {
    std::vector<int> asked;
    CPortMap map([&](int n) -> std::optional<std::string> {
        asked.push_back(n);
        if (n == 3)
            return "/dev/ttyUSB7";
        if (n == 9)
            return "";  // "COM9=" pins nothing
        return std::nullopt;
    });
    EXPECT_EQ(map.DevicePath(3), "/dev/ttyUSB7");
    EXPECT_TRUE(map.IsPinned(3));
    EXPECT_EQ(map.Describe(3), "COM3 (/dev/ttyUSB7)");

    EXPECT_EQ(map.DevicePath(4), "/dev/ttyUSB3");
    EXPECT_FALSE(map.IsPinned(4));
    EXPECT_EQ(map.DevicePath(9), "/dev/ttyUSB8");
    EXPECT_FALSE(map.IsPinned(9));

    // Numbers the program never uses are not looked up.
    asked.clear();
    EXPECT_EQ(map.DevicePath(0), "");
    EXPECT_EQ(map.DevicePath(65), "");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(map.Describe(0), "COM0");
}

}  // namespace
