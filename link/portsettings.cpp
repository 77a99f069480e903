/*
 * Connects the port map to the settings file through lookups that read a pin on demand.
 */
#include "link/portsettings.h"

#include "link/para.h"
#include "link/profile.h"

namespace {

constexpr const char* kPortsSection = "Ports";

std::string PortKey(int comNumber) {
    return "COM" + std::to_string(comNumber);
}

}  // namespace

PortOverrideLookup SettingsFilePortOverrides(std::string iniPath) {
    // The lambda owns its copy of the path, so it can outlive the caller's string.
    return [path = std::move(iniPath)](int comNumber) {
        return ReadProfileValue(path, kPortsSection, PortKey(comNumber));
    };
}

CPortMap ProgramPortMap() {
    return CPortMap([](int comNumber) {
        return ReadProfileValue(SettingsFilePath(), kPortsSection, PortKey(comNumber));
    });
}
