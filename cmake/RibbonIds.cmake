# The ribbon's command ids as C++ constants, generated from res/ribbon.txt
# (see RibbonIdsGenerate.cmake) and included as "ribbonids.h".
set(_kestro_ribbon_ids_dir ${CMAKE_BINARY_DIR}/generated/ribbonids)
set(_kestro_ribbon_ids ${_kestro_ribbon_ids_dir}/ribbonids.h)
add_custom_command(
  OUTPUT ${_kestro_ribbon_ids}
  COMMAND ${CMAKE_COMMAND} -DTABLE=${CMAKE_SOURCE_DIR}/res/ribbon.txt -DOUTPUT=${_kestro_ribbon_ids}
          -P ${CMAKE_SOURCE_DIR}/cmake/RibbonIdsGenerate.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/res/ribbon.txt ${CMAKE_SOURCE_DIR}/cmake/RibbonIdsGenerate.cmake
  COMMENT "Generating the ribbon's command ids"
  VERBATIM)
add_custom_target(kestro_ribbon_ids DEPENDS ${_kestro_ribbon_ids})
foreach(_target IN ITEMS kestro_app kestro_dialogs kestro_commands kestro_core)
  add_dependencies(${_target} kestro_ribbon_ids)
  target_include_directories(${_target} PUBLIC ${_kestro_ribbon_ids_dir})
endforeach()
