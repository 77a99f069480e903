#pragma once
// Which device a COM number means. The program keeps the port numbers 1..64
// everywhere (settings file, Port list, start-up scan); only the serial port
// turns a number into a device path, through this map.
#include <functional>
#include <optional>
#include <string>

constexpr int MaxSerialPortNum = 64;

// The user's pin for one number (kestro.ini, section "Ports", key "COM<n>"),
// or nothing when the number is not pinned.
using PortOverrideLookup = std::function<std::optional<std::string>(int comNumber)>;

// The device a number means when the user has not pinned it: USB-serial
// adapters first, then CDC-ACM, then Bluetooth serial links, then on-board
// UARTs, sixteen numbers each. Empty outside 1..64.
std::string DefaultPortDevice(int comNumber);

class CPortMap {
  public:
    CPortMap() = default;
    explicit CPortMap(PortOverrideLookup overrides) : m_overrides(std::move(overrides)) {}

    void SetOverrides(PortOverrideLookup overrides) { m_overrides = std::move(overrides); }

    // The device path for a number: the user's pin if there is a non-empty
    // one, else the default rule. Empty outside 1..64.
    std::string DevicePath(int comNumber) const;

    // True when the path comes from the user's pin rather than the default rule.
    bool IsPinned(int comNumber) const;

    // "COM3 (/dev/ttyUSB2)": what the Port list shows for a number.
    std::string Describe(int comNumber) const;

  private:
    std::optional<std::string> Pinned(int comNumber) const;

    PortOverrideLookup m_overrides;
};
