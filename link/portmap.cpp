#include "link/portmap.h"

#include <array>
#include <string_view>

namespace {

struct DeviceFamily {
    std::string_view prefix;
};

// Sixteen numbers per family, in the order a start-up scan should meet them:
// a single plugged-in adapter is COM1 (ttyUSB0) or COM17 (ttyACM0), long
// before the scan reaches the on-board UARTs, which nearly every PC reports
// whether or not anything is wired to them.
constexpr int kNumbersPerFamily = 16;
constexpr std::array<DeviceFamily, 4> kFamilies{{
    {"/dev/ttyUSB"},
    {"/dev/ttyACM"},
    {"/dev/rfcomm"},
    {"/dev/ttyS"},
}};
static_assert(kFamilies.size() * kNumbersPerFamily == MaxSerialPortNum);

bool InRange(int comNumber) {
    return comNumber >= 1 && comNumber <= MaxSerialPortNum;
}

}  // namespace

std::string DefaultPortDevice(int comNumber) {
    if (!InRange(comNumber))
        return {};
    const int index = comNumber - 1;
    const DeviceFamily& family = kFamilies[index / kNumbersPerFamily];
    return std::string(family.prefix) + std::to_string(index % kNumbersPerFamily);
}

std::optional<std::string> CPortMap::Pinned(int comNumber) const {
    if (!InRange(comNumber) || !m_overrides)
        return std::nullopt;
    std::optional<std::string> path = m_overrides(comNumber);
    // "COM3=" with nothing after it pins nothing.
    if (path && path->empty())
        return std::nullopt;
    return path;
}

std::string CPortMap::DevicePath(int comNumber) const {
    if (std::optional<std::string> pinned = Pinned(comNumber))
        return *pinned;
    return DefaultPortDevice(comNumber);
}

bool CPortMap::IsPinned(int comNumber) const {
    return Pinned(comNumber).has_value();
}

std::string CPortMap::Describe(int comNumber) const {
    const std::string path = DevicePath(comNumber);
    std::string text = "COM" + std::to_string(comNumber);
    if (!path.empty())
        text += " (" + path + ")";
    return text;
}
