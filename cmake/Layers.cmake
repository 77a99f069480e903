# Layers the compiler enforces. Each core library compiles against an include
# root of its own that holds only the source folders it may use (as symbolic
# links into the tree), so an include of a higher layer's header is "file not
# found" rather than a dependency nobody notices:
#   kestro_link      link/
#   kestro_app       link/, app/
#   kestro_dialogs   link/, app/, dialogs/
#   kestro_commands  link/, app/, dialogs/, commands/
# kestro_core is the last three combined; it and its users (the wx program,
# the tests) see every core folder, never wx/ from the core.
function(kestro_layer_includes target)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  file(MAKE_DIRECTORY ${root})
  foreach(folder IN LISTS ARGN)
    if(NOT IS_SYMLINK ${root}/${folder})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
endfunction()

# One layer of the core: an object library of a folder's sources, compiled
# against the folders it may use. kestro_core collects the objects.
function(kestro_core_layer target folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  add_library(${target} OBJECT ${sources})
  kestro_layer_includes(${target} ${ARGN})
  target_link_libraries(${target} PUBLIC kestro_link)
endfunction()
