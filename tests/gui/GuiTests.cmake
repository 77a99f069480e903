# Tests that run the wx program. They need a display: scripts/test.sh runs
# ctest under xvfb-run, and each test starts its own Xvfb when none is set.
set(KESTRO_GUI_ARTIFACTS ${CMAKE_BINARY_DIR}/gui-artifacts)

add_test(NAME gui.ProgramStartsShowsItsWindowAndClosesCleanly
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/program_test.sh $<TARGET_FILE:kestro>
                 ${KESTRO_GUI_ARTIFACTS}/program)
set_tests_properties(gui.ProgramStartsShowsItsWindowAndClosesCleanly PROPERTIES TIMEOUT 60)
