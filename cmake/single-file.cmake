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

# Programs built from those sources by the bare compiler, each speaking its
# protocol without the option: every protocol's with
# CHECKERS_SINGLE_FILE_TESTS (the protocol cases run again on them), and in
# a Windows build the ones the zip carries (the rows of protocols.def marked
# windows: what the Windows testing systems speak, Lemon and LemonLime's
# special judges, testlib's checkers (PCMS2's too), PC^2's validators and
# Contester's checkers; the original needs none, the plain programs speak it).
option(CHECKERS_SINGLE_FILE_TESTS "Build the single-file sources and run the protocol cases on them" OFF)
set(CHECKERS_WINDOWS_PROTOCOLS ${CHECKERS_PROTOCOLS_WINDOWS})
set(checkers_program_protocols "")
if(CHECKERS_SINGLE_FILE_TESTS AND CHECKERS_BUILD_TESTS)
  set(checkers_program_protocols ${CHECKERS_PROTOCOLS})
elseif(WIN32)
  set(checkers_program_protocols ${CHECKERS_WINDOWS_PROTOCOLS})
endif()
set(single_static "")
if(WIN32)
  set(single_static -static -s)
elseif(CHECKERS_STATIC)
  # Static as the programs are: the steps tests take these programs where a
  # jury's command compiles the same source, statically for CMS.
  set(single_static -static)
endif()
# How the programs are optimised. The native test build takes -O0: they are
# built only to run the protocol cases, which are small, and compile in half
# the time; the Windows build, whose programs the zip carries, compiles the
# same sources with -O2 and runs the same cases on them.
set(CHECKERS_SINGLE_FILE_OPTIMIZATION "-O2" CACHE STRING "Optimisation of the programs built from the single-file sources")
# The SIO2 programs as oioioi builds a checker in its sandbox: static, and
# with oioioi's warnings as errors.
set(single_flags_sio2 -static -Wall -Wno-unused-result -Werror)
set(single_programs "")
foreach(checker IN LISTS BUILT_CHECKERS)
  foreach(protocol IN LISTS checkers_program_protocols)
    set(stem ${CHECKERS_SINGLE_FILE_DIR}/${checker}-${protocol})
    add_custom_command(
      OUTPUT ${stem}${CMAKE_EXECUTABLE_SUFFIX}
      COMMAND ${CMAKE_CXX_COMPILER} ${CHECKERS_SINGLE_FILE_OPTIMIZATION} -std=c++17 ${single_static} ${single_flags_${protocol}}
              -o ${stem}${CMAKE_EXECUTABLE_SUFFIX} ${stem}.cpp
      DEPENDS ${stem}.cpp
      VERBATIM)
    list(APPEND single_programs ${stem}${CMAKE_EXECUTABLE_SUFFIX})
  endforeach()
endforeach()
if(single_programs)
  add_custom_target(single_file_programs ALL DEPENDS ${single_programs})
  add_dependencies(single_file_programs single_file_sources)
endif()
