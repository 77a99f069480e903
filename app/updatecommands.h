#pragma once
// The ribbon's firmware update commands, "Update" and "Flash".
class CCommandTable;
class CMainFrame;

void RegisterFirmwareUpdateCommands(CCommandTable& commands, CMainFrame& frame);
