# SPDX-License-Identifier: MIT
# Precompiled headers, with CHECKERS_PRECOMPILED_HEADERS (the native preset):
# the standard headers most sources include, and for the unit tests
# GoogleTest's, parsed once a build rather than once a source. The other
# builds (Windows, packages, sanitizers) compile every source with its own
# includes alone, which keeps each source's list of includes complete.
option(CHECKERS_PRECOMPILED_HEADERS "Parse the common standard and GoogleTest headers once a build" OFF)
if(CHECKERS_PRECOMPILED_HEADERS)
  add_library(checkers_std_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
  target_precompile_headers(checkers_std_headers PRIVATE
                            <algorithm> <cstdint> <cstdio> <cstring> <memory> <optional> <string> <string_view> <vector>)
  if(CHECKERS_BUILD_TESTS)
    add_library(checkers_test_headers OBJECT ${CMAKE_CURRENT_LIST_DIR}/precompiled.cpp)
    target_link_libraries(checkers_test_headers PRIVATE GTest::gtest)
    target_compile_options(checkers_test_headers PRIVATE ${CHECKERS_TEST_OPTIMIZATION})
    target_precompile_headers(checkers_test_headers PRIVATE
                              <gtest/gtest.h> <algorithm> <cstdio> <filesystem> <random> <string> <vector>)
  endif()
endif()

# checkers_precompiled(<target> <checkers_std_headers | checkers_test_headers>):
# the target takes those precompiled headers, where the build makes them.
function(checkers_precompiled target headers)
  if(CHECKERS_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} REUSE_FROM ${headers})
  endif()
endfunction()
