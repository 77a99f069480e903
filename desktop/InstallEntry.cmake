# Run by `cmake --install`: writes the desktop entry with the installed
# program's own path, so the desktop starts it whatever PATH holds, under the
# prefix the install was given (which may differ from the configured one).
#
# Set by the install code before this runs: KESTRO_DESKTOP_TEMPLATE,
# KESTRO_BINDIR and KESTRO_DATADIR (each relative to the prefix or absolute).

foreach(_dir BINDIR DATADIR)
  if(IS_ABSOLUTE "${KESTRO_${_dir}}")
    set(_kestro_${_dir} "${KESTRO_${_dir}}")
  else()
    set(_kestro_${_dir} "${CMAKE_INSTALL_PREFIX}/${KESTRO_${_dir}}")
  endif()
endforeach()
set(_program "${_kestro_BINDIR}/kestro")
if(_program MATCHES "[\r\n]")
  message(FATAL_ERROR "The program's path holds a line break; the desktop entry cannot name it: ${_program}")
endif()

# The path goes into Exec as one quoted argument. Within the quotes a
# backslash, double quote, backquote and dollar sign are escaped; then the
# entry's own string escaping doubles every backslash again, and a percent
# sign is doubled so that it is not taken for a field code.
string(REPLACE [[\]] [[\\]] _quoted "${_program}")
string(REPLACE [["]] [[\"]] _quoted "${_quoted}")
string(REPLACE [[`]] [[\`]] _quoted "${_quoted}")
string(REPLACE [[$]] [[\$]] _quoted "${_quoted}")
string(REPLACE [[\]] [[\\]] _quoted "${_quoted}")
string(REPLACE "%" "%%" _quoted "${_quoted}")
set(KESTRO_EXEC "\"${_quoted}\"")

file(READ "${KESTRO_DESKTOP_TEMPLATE}" _entry)
string(CONFIGURE "${_entry}" _entry @ONLY)

set(_target "${_kestro_DATADIR}/applications/kestro.desktop")
message(STATUS "Installing: $ENV{DESTDIR}${_target}")
file(WRITE "$ENV{DESTDIR}${_target}" "${_entry}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${_target}")
