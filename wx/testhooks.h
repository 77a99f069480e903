#pragma once
// Support for the program's GUI tests. With the environment variable
// KESTRO_TEST_SCREENSHOT set to a PNG path, the program saves a picture of its
// main window there once the window is up and its view has painted, then
// prints "ready" on stdout. Each SIGUSR1 then saves a new picture to the same
// path and prints "saved <n>" (1, 2, ...). Each SIGUSR2 runs the command whose
// id stands in the file "<picture path>.command", as a click on its control
// would, and prints "ran <n>" (1, 2, ...; "ran <n> unbound" when nothing binds
// the id). Without it nothing of this runs.
class MainWindow;

void ArmTestHooks(MainWindow* window);
