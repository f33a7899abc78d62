# SPDX-License-Identifier: MIT
# Single-file sources: for every checker and protocol, one self-contained
# source made by scripts/single-file.sh (what Polygon and DMOJ compile and
# CMS runs as its checker), in <build>/single-file/<checker>-<protocol>.cpp.
# The packages carry them; the protocol tests build them with the bare
# compiler (tests/CMakeLists.txt). The protocols are those of
# common/protocols/protocols.def (cmake/protocols.cmake).
set(CHECKERS_SINGLE_FILE_DIR ${CMAKE_BINARY_DIR}/single-file)

file(GLOB_RECURSE checkers_project_sources CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/common/*.h ${PROJECT_SOURCE_DIR}/common/*.in ${PROJECT_SOURCE_DIR}/common/*.cpp
     ${PROJECT_SOURCE_DIR}/common/*.def
     ${PROJECT_SOURCE_DIR}/*-judge/*.h ${PROJECT_SOURCE_DIR}/*-judge/*.cpp)
set(CHECKERS_SINGLE_FILE_SOURCES "")
foreach(checker IN LISTS BUILT_CHECKERS)
  foreach(protocol IN LISTS CHECKERS_PROTOCOLS)
    set(source ${CHECKERS_SINGLE_FILE_DIR}/${checker}-${protocol}.cpp)
    add_custom_command(
      OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CHECKERS_SINGLE_FILE_DIR}
      COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/single-file.sh ${checker} ${protocol} > ${source}
      DEPENDS ${PROJECT_SOURCE_DIR}/scripts/single-file.sh ${PROJECT_SOURCE_DIR}/CMakeLists.txt
              ${checkers_project_sources}
      VERBATIM)
    list(APPEND CHECKERS_SINGLE_FILE_SOURCES ${source})
  endforeach()
endforeach()
add_custom_target(single_file_sources ALL DEPENDS ${CHECKERS_SINGLE_FILE_SOURCES})
