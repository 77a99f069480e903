#pragma once
// Support for the program's GUI tests. With the environment variable
// KESTRO_TEST_SCREENSHOT set to a PNG path, the program saves a picture of its
// main window there once the window is up and its view has painted, then
// prints "ready" on stdout. Each SIGUSR1 then saves a new picture to the same
// path and prints "saved <n>" (1, 2, ...). Without it nothing of this runs.
class MainWindow;

void ArmTestHooks(MainWindow* window);
