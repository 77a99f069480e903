#pragma once
// The tables the program parses or binds when it starts: the ribbon and the
// word catalogue's binding to the controller state. A fault in one is a fault
// of the build, but it reaches the user as a message that names its source and
// line, and the program then ends with an error code instead of aborting.
#include <string>

struct RibbonModel;

struct StartupTables {
    const RibbonModel* ribbon = nullptr;  // null when error is set
    std::string error;                    // empty when every table is sound
};

// ribbonPath: empty for the ribbon built into the program, else a file to
// read the ribbon table from (how the tests show the failure path).
StartupTables LoadStartupTables(const std::string& ribbonPath = {});
