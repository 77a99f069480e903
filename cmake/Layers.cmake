# Layers the compiler enforces. Each core library compiles against an include
# root of its own that holds only the source folders it may use (as symbolic
# links into the tree), so an include of a higher layer's header is "file not
# found" rather than a dependency nobody notices:
#   kestro_link  link/
#   kestro_core  link/, app/, commands/, dialogs/   (never wx/)
# The wx program and the tests see the whole tree.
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
