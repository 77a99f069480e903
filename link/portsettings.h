#pragma once
// The user's pins of COM numbers to devices, kept in the settings file.
#include <string>

#include "link/portmap.h"

// Looks up "COM<n>" in section "Ports" of the settings file at `iniPath`. The
// file is read at every lookup, so a pin edited while the program runs takes
// effect at the next open.
PortOverrideLookup SettingsFilePortOverrides(std::string iniPath);

// The program's port map: pins from kestro.ini in the current directory (as
// it is at the time of the lookup), the default rule for everything else.
CPortMap ProgramPortMap();
