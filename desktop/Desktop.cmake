# What `cmake --install` puts in place: the program, and what the desktop
# needs to know ".heb" files and open them with it (the desktop entry, the
# file type and the program's icon), in the standard places under the prefix.
include(GNUInstallDirs)

install(TARGETS kestro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/desktop/kestro-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME kestro.xml)
# The icons are the program's own icon (wx/programicon.cpp) at each size.
foreach(size 48 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/desktop/icons/kestro-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME kestro.png)
endforeach()
install(CODE "
  set(KESTRO_DESKTOP_TEMPLATE [[${CMAKE_SOURCE_DIR}/desktop/kestro.desktop.in]])
  set(KESTRO_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(KESTRO_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
")
install(SCRIPT ${CMAKE_SOURCE_DIR}/desktop/InstallEntry.cmake)
