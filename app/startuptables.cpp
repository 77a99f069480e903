/*
 * Loads the ribbon table, then checks that the word catalogue's targets resolve; a failure in
 * either comes back as error text with a null ribbon.
 */
#include "app/startuptables.h"

#include "app/ribbonmodel.h"
#include "link/crcfields.h"

StartupTables LoadStartupTables(const std::string& ribbonPath) {
    StartupTables tables;
    try {
        if (ribbonPath.empty()) {
            tables.ribbon = &MainRibbon();
        } else {
            // Static so that the returned pointer outlives the call; a later call with a path
            // replaces the model it points to.
            static RibbonModel fromFile;
            fromFile = LoadRibbonFile(ribbonPath);
            tables.ribbon = &fromFile;
        }
    } catch (const RibbonTableError& error) {
        tables.error = std::string("The ribbon table is damaged: ") + error.what();
        return tables;
    }
    for (const std::string& target : UnresolvedCrcFieldTargets()) {
        tables.ribbon = nullptr;
        tables.error +=
            "The word catalogue names " + target + ", which the controller state lacks.\n";
    }
    return tables;
}
