// COM pins in the settings file: the program's port map reads section "Ports"
// of kestro.ini in the current directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/mainfrm.h"
#include "link/portsettings.h"
#include "support/currentdir.h"
#include "support/tempdir.h"

namespace {

TEST(PortSettings, PinsComeFromThePortsSection) {
    TempDir dir;
    WriteTextFile(dir.File("kestro.ini"),
                  "[Parameters]\r\nComPort=3 //x\r\n[ports]\r\ncom3 = /dev/pinned-three\r\n"
                  "COM4=\r\n");
    const CPortMap map(SettingsFilePortOverrides(dir.File("kestro.ini")));
    EXPECT_EQ(map.DevicePath(3), "/dev/pinned-three") << "key and section match blind to case";
    EXPECT_TRUE(map.IsPinned(3));
    EXPECT_EQ(map.DevicePath(4), DefaultPortDevice(4)) << "an empty pin pins nothing";
    EXPECT_EQ(map.DevicePath(5), DefaultPortDevice(5));
}

TEST(PortSettings, MissingFileLeavesTheDefaultRule) {
    TempDir dir;
    const CPortMap map(SettingsFilePortOverrides(dir.File("kestro.ini")));
    for (int n : {1, 17, 64}) EXPECT_EQ(map.DevicePath(n), DefaultPortDevice(n));
}

TEST(PortSettings, TheMainFramesPortReadsKestroIniOfTheCurrentDirectory) {
    TempDir dir;
    CurrentDirectory cd(dir.Path());
    CMainFrame frame;
    EXPECT_EQ(frame.m_serialPort.PortMap().DevicePath(1), DefaultPortDevice(1));

    // Read at the lookup: a pin written later counts at the next open.
    WriteTextFile(dir.File("kestro.ini"), "[Ports]\nCOM1=/dev/pinned-one\n");
    EXPECT_EQ(frame.m_serialPort.PortMap().DevicePath(1), "/dev/pinned-one");
}

}  // namespace
