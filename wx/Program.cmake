# The desktop program: wx windows over the core.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base aui propgrid ribbon)
include(${wxWidgets_USE_FILE})

# Every window source but the entry point, picked up so new files need no edit here.
file(GLOB KESTRO_WX_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/wx/*.cpp)
list(REMOVE_ITEM KESTRO_WX_SOURCES ${CMAKE_SOURCE_DIR}/wx/kestroapp.cpp)

# The window classes without the program's entry point, shared with the GUI tests.
add_library(kestro_wx STATIC ${KESTRO_WX_SOURCES})
target_include_directories(kestro_wx PUBLIC ${CMAKE_SOURCE_DIR})
# wx headers are system headers here; their own warnings are not ours.
target_include_directories(kestro_wx SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
target_link_libraries(kestro_wx PUBLIC kestro_core ${wxWidgets_LIBRARIES})
# wx draws through cairo and pango on GTK; the canvas fills traces into
# cairo and lays texts out with pango directly.
find_package(PkgConfig REQUIRED)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo pangocairo)
target_link_libraries(kestro_wx PUBLIC PkgConfig::CAIRO)
# Dialogs of the desktop's own (the page setup) are reached through Xlib.
find_package(X11 REQUIRED)
target_link_libraries(kestro_wx PUBLIC X11::X11)
# The guard against close requests for GTK's hidden windows (closerequests.cpp)
# uses GObject's signals and looks GTK's functions up in the library wx loaded.
pkg_check_modules(GOBJECT REQUIRED IMPORTED_TARGET gobject-2.0)
target_link_libraries(kestro_wx PUBLIC PkgConfig::GOBJECT ${CMAKE_DL_LIBS})

add_executable(kestro ${CMAKE_SOURCE_DIR}/wx/kestroapp.cpp)
target_link_libraries(kestro PRIVATE kestro_wx)
set_target_properties(kestro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

include(${CMAKE_SOURCE_DIR}/desktop/Desktop.cmake)
