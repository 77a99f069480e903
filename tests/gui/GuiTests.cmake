# Tests that run the wx program. They need a display: scripts/test.sh runs
# ctest under xvfb-run, and each test starts its own Xvfb when none is set.
set(KESTRO_GUI_ARTIFACTS ${CMAKE_BINARY_DIR}/gui-artifacts)
# Sanitizer builds: the desktop libraries keep caches until exit; report only our leaks.
set(KESTRO_GUI_ENV "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")

add_test(NAME gui.ProgramStartsShowsItsWindowAndClosesCleanly
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/program_test.sh $<TARGET_FILE:kestro>
                 ${KESTRO_GUI_ARTIFACTS}/program)
set_tests_properties(gui.ProgramStartsShowsItsWindowAndClosesCleanly PROPERTIES TIMEOUT 60 ENVIRONMENT "${KESTRO_GUI_ENV}")

# Window classes exercised directly (the ribbon, the canvas, the dialogs), and
# the window with its core against the controller simulator.
file(GLOB KESTRO_GUI_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(kestro_guitests ${CMAKE_CURRENT_LIST_DIR}/gui_main.cpp ${CMAKE_CURRENT_LIST_DIR}/textfit.cpp
                               ${KESTRO_GUI_UNIT_TESTS})
# Xlib reaches the desktop's own dialogs, which are no wx windows.
find_package(X11 REQUIRED)
# The text check looks GTK's functions up in the library wx has loaded.
target_link_libraries(kestro_guitests PRIVATE kestro_wx kestro_testsupport GTest::gtest X11::X11
                                              ${CMAKE_DL_LIBS})
# The font test reads the program's texts from its sources; the desktop icons
# are compared with the program's own drawing.
target_compile_definitions(kestro_guitests PRIVATE KESTRO_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME gui.WindowClasses
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh $<TARGET_FILE:kestro_guitests>)
# Several cases run the window with its core against the simulator for
# seconds each, slower still under the sanitizers (all of them together take
# about 150 s there): twice the bound of the program runs below.
set_tests_properties(gui.WindowClasses PROPERTIES TIMEOUT 480 ENVIRONMENT "${KESTRO_GUI_ENV}")

# The real program against the controller simulator: request after the
# start-up, stop command on the close request, clean exit.
add_executable(kestro_link_driver ${CMAKE_CURRENT_LIST_DIR}/link_driver.cpp)
target_link_libraries(kestro_link_driver PRIVATE kestro_testsupport)
add_test(NAME gui.ProgramTalksToTheControllerFromStartToClose
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh $<TARGET_FILE:kestro_link_driver>
                 $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/link)
set_tests_properties(gui.ProgramTalksToTheControllerFromStartToClose PROPERTIES TIMEOUT 240
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# The command line: a parameter file opens its dialog and the program ends with
# it; a file of the wrong size is reported and ends the program.
add_test(NAME gui.ProgramOpensAParameterFileFromItsCommandLine
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/command_line_test.sh $<TARGET_FILE:kestro>
                 ${KESTRO_GUI_ARTIFACTS}/command-line)
set_tests_properties(gui.ProgramOpensAParameterFileFromItsCommandLine PROPERTIES TIMEOUT 90
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# A FIFO or a device named as a parameter file, on the command line or handed
# to the running copy, is "File Error" at once.
add_test(NAME gui.FifosAndDevicesAsParameterFilesAreAFileErrorAtOnce
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/special_files_test.sh
                 $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/special-files)
set_tests_properties(gui.FifosAndDevicesAsParameterFilesAreAFileErrorAtOnce PROPERTIES TIMEOUT 180
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# The live monitor against the simulator: the watchdog on a silent line, the
# keep-alive on a streaming one, and a picture of the dashboard it shows;
# every View page with the streamed values, each kept as a picture; a scope
# capture in either dialect, checked on the scope page's picture. Each mode
# with a streaming controller closes the window under the live stream.
add_executable(kestro_monitor_driver ${CMAKE_CURRENT_LIST_DIR}/monitor_driver.cpp
                                     ${CMAKE_CURRENT_LIST_DIR}/scopepicture.cpp)
target_link_libraries(kestro_monitor_driver PRIVATE kestro_testsupport PkgConfig::CAIRO)
foreach(mode silent streaming pages older-scope)
  add_test(NAME gui.LiveMonitor.${mode}
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh $<TARGET_FILE:kestro_monitor_driver>
                   ${mode} $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/monitor-${mode})
  set_tests_properties(gui.LiveMonitor.${mode} PROPERTIES TIMEOUT 240 ENVIRONMENT "${KESTRO_GUI_ENV}")
endforeach()

# A damaged start-up table is shown with its line and ends the program with an
# error code.
add_test(NAME gui.ProgramReportsADamagedStartupTable
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/startup_error_test.sh
                 $<TARGET_FILE:kestro> ${CMAKE_SOURCE_DIR}/res ${KESTRO_GUI_ARTIFACTS}/startup-error)
set_tests_properties(gui.ProgramReportsADamagedStartupTable PROPERTIES TIMEOUT 90 ENVIRONMENT "${KESTRO_GUI_ENV}")

# The ribbon follows the controller: the real program against the simulator
# streaming a parameter set; pictures of two ribbon pages are kept.
add_executable(kestro_ribbon_driver ${CMAKE_CURRENT_LIST_DIR}/ribbon_driver.cpp)
target_link_libraries(kestro_ribbon_driver PRIVATE kestro_testsupport)
add_test(NAME gui.RibbonShowsTheControllersSettings
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh $<TARGET_FILE:kestro_ribbon_driver>
                 $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/ribbon)
set_tests_properties(gui.RibbonShowsTheControllersSettings PROPERTIES TIMEOUT 240 ENVIRONMENT "${KESTRO_GUI_ENV}")

# `cmake --install` gives the desktop the program, its entry, the ".heb" file
# type and the icon; opening a ".heb" file as a file manager does runs the
# program on it.
add_test(NAME gui.DesktopOpensParameterFilesWithTheProgram
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/desktop_test.sh
                 ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${CMAKE_SOURCE_DIR} ${KESTRO_GUI_ARTIFACTS}/desktop)
set_tests_properties(gui.DesktopOpensParameterFilesWithTheProgram PROPERTIES TIMEOUT 120
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# Print Setup shows the desktop's page-setup dialog; a terminate request ends
# it and the program.
add_test(NAME gui.PrintSetupOpensAndATerminateRequestClosesIt
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/print_setup_test.sh
                 $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/print-setup)
set_tests_properties(gui.PrintSetupOpensAndATerminateRequestClosesIt PROPERTIES TIMEOUT 90
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# A parameter file opened while the program runs goes to the running copy;
# what a crashed copy left behind stops neither that nor the command line.
add_test(NAME gui.FilesOpenedWhileTheProgramRunsGoToIt
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_display.sh ${CMAKE_CURRENT_LIST_DIR}/running_copy_test.sh
                 $<TARGET_FILE:kestro> ${KESTRO_GUI_ARTIFACTS}/running-copy)
set_tests_properties(gui.FilesOpenedWhileTheProgramRunsGoToIt PROPERTIES TIMEOUT 240
                     ENVIRONMENT "${KESTRO_GUI_ENV}")

# Under a window manager a new frame's first show takes a path of its own: the
# program starts and closes there without a word from the toolkit. The test
# starts its own Xvfb and openbox, and is skipped where openbox is missing.
add_test(NAME gui.ProgramStartsAndClosesCleanlyUnderAWindowManager
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_manager_test.sh $<TARGET_FILE:kestro>
                 ${KESTRO_GUI_ARTIFACTS}/window-manager)
set_tests_properties(gui.ProgramStartsAndClosesCleanlyUnderAWindowManager PROPERTIES TIMEOUT 90
                     SKIP_RETURN_CODE 77 ENVIRONMENT "${KESTRO_GUI_ENV}")
