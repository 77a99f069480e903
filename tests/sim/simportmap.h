#pragma once
// A port map for tests in which one COM number reaches the simulator and every
// other number names a device that does not exist, so a scan never touches
// the machine's real serial ports.
#include <optional>
#include <string>

#include "link/portmap.h"
#include "sim/controllersim.h"

inline CPortMap SimulatorOnlyPortMap(const ControllerSimulator& sim, int simCom) {
    const std::string simPath = sim.SlavePath();
    return CPortMap([=](int n) -> std::optional<std::string> {
        if (n == simCom)
            return simPath;
        return "/nonexistent/tty" + std::to_string(n);
    });
}
