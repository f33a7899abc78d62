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
# One run of the script a checker makes all of its protocols' sources.
set(CHECKERS_SINGLE_FILE_SOURCES "")
foreach(checker IN LISTS BUILT_CHECKERS)
  set(sources "")
  foreach(protocol IN LISTS CHECKERS_PROTOCOLS)
    list(APPEND sources ${CHECKERS_SINGLE_FILE_DIR}/${checker}-${protocol}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${sources}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CHECKERS_SINGLE_FILE_DIR}
    COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/single-file.sh --every-protocol ${CHECKERS_SINGLE_FILE_DIR} ${checker}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/single-file.sh ${PROJECT_SOURCE_DIR}/CMakeLists.txt
            ${checkers_project_sources}
    VERBATIM)
  list(APPEND CHECKERS_SINGLE_FILE_SOURCES ${sources})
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
# Which of them the compiler makes from their sources: "all", or a list of
# protocols. The others a test build links from the library's own objects
# and two compiled again: fixed.cpp with the protocol fixed, and the
# read-ahead with CHECKERS_SINGLE_THREAD, as in the single-file sources. Such
# a program runs the same code as the single-file source of its protocol,
# whose siblings differ from it only in the protocol's name (the test
# single-file.siblings); it costs a link, not a compile of the whole. The
# native and Windows presets compile testlib's and link the rest, but for
# the programs the Windows zip carries, which are always compiled; CI
# (scripts/test.sh with CHECKERS_STEPS_COMPILE=1) compiles all.
set(CHECKERS_SINGLE_FILE_COMPILED "all" CACHE STRING
    "Protocols whose single-file programs are compiled from their sources (all: every one); the rest are linked")
set(single_compiled ${CHECKERS_SINGLE_FILE_COMPILED})
if(single_compiled STREQUAL "all" OR NOT CHECKERS_BUILD_TESTS)
  set(single_compiled ${checkers_program_protocols})
elseif(WIN32)
  list(APPEND single_compiled ${CHECKERS_WINDOWS_PROTOCOLS})
endif()
set(single_linked_protocols ${checkers_program_protocols})
if(single_compiled)
  list(REMOVE_ITEM single_linked_protocols ${single_compiled})
endif()
if(single_linked_protocols)
  add_library(checkers_single_thread OBJECT ${PROJECT_SOURCE_DIR}/common/numbers/blocks_ahead.cpp)
  target_link_libraries(checkers_single_thread PRIVATE checkers_numbers)
  target_compile_definitions(checkers_single_thread PRIVATE CHECKERS_SINGLE_THREAD)
  checkers_precompiled(checkers_single_thread checkers_std_headers)
endif()
foreach(protocol IN LISTS single_linked_protocols)
  add_library(checkers_fixed_${protocol} OBJECT ${PROJECT_SOURCE_DIR}/common/protocols/fixed.cpp)
  target_link_libraries(checkers_fixed_${protocol} PRIVATE checkers_protocols)
  target_compile_definitions(checkers_fixed_${protocol} PRIVATE CHECKERS_FIXED_PROTOCOL="${protocol}")
  checkers_precompiled(checkers_fixed_${protocol} checkers_std_headers)
endforeach()

set(single_programs "")
set(single_linked "")
foreach(checker IN LISTS BUILT_CHECKERS)
  string(REPLACE "-" "_" base ${checker})
  foreach(protocol IN LISTS checkers_program_protocols)
    set(stem ${CHECKERS_SINGLE_FILE_DIR}/${checker}-${protocol})
    if(protocol IN_LIST single_linked_protocols)
      # The fixed objects come first on the command line, so the linker takes
      # them and never the library's own fixed.o and blocks_ahead.o.
      set(target ${base}_${protocol}_linked)
      add_executable(${target} $<TARGET_OBJECTS:checkers_fixed_${protocol}> $<TARGET_OBJECTS:checkers_single_thread>)
      target_link_libraries(${target} PRIVATE ${base}_main)
      set_target_properties(${target} PROPERTIES OUTPUT_NAME ${checker}-${protocol}
                                                 RUNTIME_OUTPUT_DIRECTORY ${CHECKERS_SINGLE_FILE_DIR})
      if(CHECKERS_STATIC)
        target_link_options(${target} PRIVATE -static)
      endif()
      list(APPEND single_linked ${target})
      continue()
    endif()
    add_custom_command(
      OUTPUT ${stem}${CMAKE_EXECUTABLE_SUFFIX}
      COMMAND ${CMAKE_CXX_COMPILER} ${CHECKERS_SINGLE_FILE_OPTIMIZATION} -std=c++17 ${single_static} ${single_flags_${protocol}}
              -o ${stem}${CMAKE_EXECUTABLE_SUFFIX} ${stem}.cpp
      DEPENDS ${stem}.cpp
      VERBATIM)
    list(APPEND single_programs ${stem}${CMAKE_EXECUTABLE_SUFFIX})
  endforeach()
endforeach()
if(single_programs OR single_linked)
  add_custom_target(single_file_programs ALL DEPENDS ${single_programs})
  add_dependencies(single_file_programs single_file_sources)
  foreach(target IN LISTS single_linked)
    # After the sources: the steps tests take a program no older than its source.
    add_dependencies(${target} single_file_sources)
    add_dependencies(single_file_programs ${target})
  endforeach()
endif()
