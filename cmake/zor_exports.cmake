# zor_export_only(target map_file): the shared library `target` exports what the linker version
# script `map_file` (a path relative to the calling folder) makes global, and nothing else.
# Hidden visibility alone leaves the standard library's template instantiations exported, as
# its headers give them default visibility.
include_guard(GLOBAL)

function(zor_export_only target map_file)
  get_filename_component(map "${map_file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${map}")
endfunction()
