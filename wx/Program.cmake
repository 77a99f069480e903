# The desktop program: wx windows over the core.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS core base aui propgrid ribbon)
include(${wxWidgets_USE_FILE})

set(KESTRO_WX_SOURCES
  ${CMAKE_SOURCE_DIR}/wx/coretext.cpp
  ${CMAKE_SOURCE_DIR}/wx/dialogs.cpp
  ${CMAKE_SOURCE_DIR}/wx/drawops.cpp
  ${CMAKE_SOURCE_DIR}/wx/framepanes.cpp
  ${CMAKE_SOURCE_DIR}/wx/mainwindow.cpp
  ${CMAKE_SOURCE_DIR}/wx/modalwatch.cpp
  ${CMAKE_SOURCE_DIR}/wx/passworddialog.cpp
  ${CMAKE_SOURCE_DIR}/wx/programcore.cpp
  ${CMAKE_SOURCE_DIR}/wx/programicon.cpp
  ${CMAKE_SOURCE_DIR}/wx/quickaccess.cpp
  ${CMAKE_SOURCE_DIR}/wx/retainedpaint.cpp
  ${CMAKE_SOURCE_DIR}/wx/ribbonbar.cpp
  ${CMAKE_SOURCE_DIR}/wx/ribbonshell.cpp
  ${CMAKE_SOURCE_DIR}/wx/ribbonstyle.cpp
  ${CMAKE_SOURCE_DIR}/wx/testhooks.cpp
  ${CMAKE_SOURCE_DIR}/wx/viewwindow.cpp
  ${CMAKE_SOURCE_DIR}/wx/wxcanvas.cpp
  ${CMAKE_SOURCE_DIR}/wx/wxuiservices.cpp)

# The window classes without the program's entry point, shared with the GUI tests.
add_library(kestro_wx STATIC ${KESTRO_WX_SOURCES})
target_include_directories(kestro_wx PUBLIC ${CMAKE_SOURCE_DIR})
# wx headers are system headers here; their own warnings are not ours.
target_include_directories(kestro_wx SYSTEM PUBLIC ${wxWidgets_INCLUDE_DIRS})
target_link_libraries(kestro_wx PUBLIC kestro_core ${wxWidgets_LIBRARIES})

add_executable(kestro ${CMAKE_SOURCE_DIR}/wx/kestroapp.cpp)
target_link_libraries(kestro PRIVATE kestro_wx)
set_target_properties(kestro PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
