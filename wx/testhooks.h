#pragma once
// Support for the program's GUI tests. With the environment variable
// KESTRO_TEST_SCREENSHOT set to a PNG path, the program saves a picture of its
// main window there once the window is up and its view has painted, then
// prints "ready" on stdout. Each SIGUSR1 then saves a new picture to the same
// path and prints "saved <n>" (1, 2, ...). Each SIGUSR2 runs the command whose
// id stands in the file "<picture path>.command", as a click on its control
// would, and once it has returned prints "ran <n>" (1, 2, ...; "ran <n>
// unbound" when nothing binds the id). When the file says "ribbon" instead,
// the ribbon's next page comes up (page 1 on the first such request, then 2,
// ...) and every ribbon control's text, selected item, label and, for a spin,
// the range of its arrows is printed first, one line each:
// "control <id>\t<text>\t<item>\t<label>\t<min>..<max>", then "page <n>".
// Without it nothing of this runs.
class MainWindow;

void ArmTestHooks(MainWindow* window);
