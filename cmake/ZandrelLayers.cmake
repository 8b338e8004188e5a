# Layers that the build enforces.
#
# Every layer folder is its own library, and a library sees the headers of its own folder and
# of the libraries it links, nothing else: zandrel_layer() gives each library an include folder
# of its own that holds one link, named after the layer, to the layer's sources. Code includes
# "<layer>/<File>.h"; a header of a layer further up is simply not found, so an include that
# runs back up the layers fails to build instead of slipping through.
function(zandrel_layer target folder)
  set(dir "${CMAKE_BINARY_DIR}/layers/${folder}")
  if(NOT EXISTS "${dir}/${folder}")
    file(MAKE_DIRECTORY "${dir}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "${dir}")
endfunction()

# A layer library built from every source of its folder (and sub-folders, minus those a
# library of their own already holds), linking the layers it builds on.
function(zandrel_layer_library target folder)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
  foreach(pattern ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    zandrel_layer(${target} ${folder})
    target_link_libraries(${target} PUBLIC ${ARG_LINKS})
  else()
    # Headers only, for now.
    add_library(${target} INTERFACE)
    set(dir "${CMAKE_BINARY_DIR}/layers/${folder}")
    if(NOT EXISTS "${dir}/${folder}")
      file(MAKE_DIRECTORY "${dir}")
      file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
    endif()
    target_include_directories(${target} INTERFACE "${dir}")
    target_link_libraries(${target} INTERFACE ${ARG_LINKS})
  endif()
endfunction()
