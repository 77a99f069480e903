# Embeds the data files under res/ into kestro_core.
#
# Every file matching KESTRO_RESOURCE_PATTERNS below res/ becomes a byte array in a
# generated source file, looked up at run time by its path relative to res/
# ("ribbon.txt", "tables/x.txt") through EmbeddedResource() of app/resources.h.
# The source is regenerated whenever one of the files or the generator changes;
# adding or removing a file re-runs the configure step (CONFIGURE_DEPENDS).

set(KESTRO_RESOURCE_DIR ${CMAKE_SOURCE_DIR}/res)
set(KESTRO_RESOURCE_PATTERNS *.txt)

set(_kestro_resource_globs "")
foreach(_pattern IN LISTS KESTRO_RESOURCE_PATTERNS)
  list(APPEND _kestro_resource_globs ${KESTRO_RESOURCE_DIR}/${_pattern})
endforeach()
file(GLOB_RECURSE KESTRO_RESOURCE_FILES CONFIGURE_DEPENDS ${_kestro_resource_globs})
list(SORT KESTRO_RESOURCE_FILES)

set(_kestro_resource_script ${CMAKE_SOURCE_DIR}/cmake/EmbedResourcesGenerate.cmake)
set(_kestro_resource_output ${CMAKE_BINARY_DIR}/generated/embedded_resources.cpp)

add_custom_command(
  OUTPUT ${_kestro_resource_output}
  COMMAND ${CMAKE_COMMAND}
          -DRESOURCE_DIR=${KESTRO_RESOURCE_DIR}
          "-DRESOURCE_FILES=${KESTRO_RESOURCE_FILES}"
          -DOUTPUT=${_kestro_resource_output}
          -P ${_kestro_resource_script}
  DEPENDS ${KESTRO_RESOURCE_FILES} ${_kestro_resource_script}
  COMMENT "Embedding data files from res/"
  VERBATIM)

target_sources(kestro_core PRIVATE ${_kestro_resource_output})
