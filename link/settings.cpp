// The program's own settings in kestro.ini, section "Parameters".
#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "link/para.h"
#include "link/profile.h"

namespace {

constexpr std::string_view kSection = "Parameters";

// The comments are GBK text, as the Windows program writes them: "端口号" and "波特率".
constexpr std::string_view kComPortComment = " //\xB6\xCB\xBF\xDA\xBA\xC5";
constexpr std::string_view kBaudRateComment = " //\xB2\xA8\xCC\xD8\xC2\xCA";
constexpr std::string_view kVsComment = " //ID_";
constexpr std::string_view kPlainComment = " //";

// LoadSettings() takes ports 1 to this number as they stand; a stored 64, 0 or -2 comes back as
// port 1.
constexpr int kHighestComPort = 63;

// One key per recorder channel, in channel order.
constexpr std::array<std::string_view, kCurveChannelCount> kCurveKeys{
    "speedmark",    "accmark",       "powermark", "temark",    "linecurrmark", "phasemark",
    "throttlemark", "gearmark",      "stopmark",  "rollmark",  "linevolmark",  "workstatusmark",
    "anglemark",    "idmark",        "iqmark",    "idoutmark", "iqoutmark",    "ismark",
    "modulatemark", "weakanglemark", "vdmark",    "vqmark",    "hallmark",     "regmark"};

// The order the channel keys are written in (and so their order in a new file).
constexpr std::array<int, kCurveChannelCount> kCurveWriteOrder{
    22, 23, 20, 21, 19, 8, 0, 2, 1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

// Builds the whole text of an entry, value and trailing comment together, so Number(3, kVsComment)
// gives "3 //ID_".
std::string Number(int value, std::string_view comment) {
    return std::to_string(value) + std::string(comment);
}

// "%.0f" rounds to a whole number and never uses an exponent. Even the largest float needs only 39
// digits, so 64 characters are enough.
std::string WholeNumber(float value, std::string_view comment) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text + std::string(comment);
}

// A zoom factor below 1 is not a zoom the recorder can show.
float ZoomFromSetting(int value) {
    // A missing key is read with default 0, so it ends up here as a zoom of 1.
    return value < 1 ? 1.0f : static_cast<float>(value);
}

}  // namespace

// The path follows the working directory at the time of the call, so a change of directory between
// load and save means two different files. The error_code overload keeps an unreadable directory
// from throwing; the bare relative name is used then.
std::string SettingsFilePath() {
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    return ec ? std::string("kestro.ini") : (cwd / "kestro.ini").string();
}

int CPara::LoadSettings() {
    return LoadSettings(SettingsFilePath());
}

// A missing key reads as 0, which the port check and the zoom conversion then turn into 1.
int CPara::LoadSettings(const std::string& path) {
    m_nComPort = ReadProfileInt(path, kSection, "ComPort", 0);
    if (m_nComPort < 1 || m_nComPort > kHighestComPort)
        m_nComPort = 1;
    m_nBaudRate = ReadProfileInt(path, kSection, "BaudRate", 0);
    m_nVS1 = ReadProfileInt(path, kSection, "VS1", 0);
    m_nVS2 = ReadProfileInt(path, kSection, "VS2", 0);
    for (int channel = 0; channel < kCurveChannelCount; ++channel) {
        m_abShowCurve[channel] = ReadProfileInt(path, kSection, kCurveKeys[channel], 0);
    }
    m_fCurveGain = ZoomFromSetting(ReadProfileInt(path, kSection, "curvegain", 0));
    m_fCurveTimeScale = ZoomFromSetting(ReadProfileInt(path, kSection, "curvegainx", 0));
    // The port is at least 1 by now, so the baud rate decides. With a rate of 0 or less the flag
    // keeps its earlier value.
    if (m_nComPort > 0 && m_nBaudRate > 0)
        m_bSettingsValid = 1;
    return 0;
}

bool CPara::SaveComSettings(int port, int baud) {
    return SaveComSettings(SettingsFilePath(), port, baud);
}

// The members and the valid flag change even when the write fails; the result speaks only for the
// file. VS1 and VS2 are written as the object holds them at that moment.
bool CPara::SaveComSettings(const std::string& path, int port, int baud) {
    m_nComPort = port;
    m_nBaudRate = baud;
    const ProfileEntry entries[] = {
        {"ComPort", Number(m_nComPort, kComPortComment)},
        {"BaudRate", Number(m_nBaudRate, kBaudRateComment)},
        {"VS1", Number(m_nVS1, kVsComment)},
        {"VS2", Number(m_nVS2, kVsComment)},
    };
    const bool written = WriteProfileEntries(path, kSection, entries);
    m_bSettingsValid = 1;
    return written;
}

bool CPara::SaveCurveSettings() const {
    return SaveCurveSettings(SettingsFilePath());
}

// One channel number picks both the key and the value, so the write order cannot pair them
// wrongly: the first entry, channel 22, is "hallmark" with m_abShowCurve[22].
bool CPara::SaveCurveSettings(const std::string& path) const {
    std::vector<ProfileEntry> entries;
    entries.reserve(kCurveChannelCount + 2);
    for (const int channel : kCurveWriteOrder) {
        entries.push_back({kCurveKeys[channel], Number(m_abShowCurve[channel], kPlainComment)});
    }
    // Both zooms are stored whole because LoadSettings() reads them back as integers.
    entries.push_back({"curvegain", WholeNumber(m_fCurveGain, kPlainComment)});
    entries.push_back({"curvegainx", WholeNumber(m_fCurveTimeScale, kPlainComment)});
    return WriteProfileEntries(path, kSection, entries);
}
