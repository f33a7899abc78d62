# SPDX-License-Identifier: MIT
# for_each_fast_path(<function>): calls the function once under each fast
# path of SETTINGS (comma-separated names; "best" leaves CHECKERS_FAST_PATHS
# unset, as the programs run when installed), in that order, and notes each
# one that passed in the folder STAMPS for the fast-paths test (ran.cmake).
# The function sees the setting as ${fast_path}; a failure (its own
# message(FATAL_ERROR)) stops the run. Included by the scripts
# that run a test's case (run_golden.cmake, run_protocol.cmake, under.cmake);
# one process runs every setting, which costs a fifth of one per setting.
function(for_each_fast_path case_function)
  string(REPLACE "," ";" settings "${SETTINGS}")
  if(NOT settings)
    set(settings best)
  endif()
  list(LENGTH settings count)
  foreach(setting IN LISTS settings)
    if(setting STREQUAL "best")
      unset(ENV{CHECKERS_FAST_PATHS})
    else()
      set(ENV{CHECKERS_FAST_PATHS} ${setting})
    endif()
    if(count GREATER 1)
      message(STATUS "fast paths: ${setting}")
    endif()
    set(fast_path ${setting})
    cmake_language(CALL ${case_function})
    if(STAMPS)
      file(MAKE_DIRECTORY ${STAMPS})
      file(TOUCH ${STAMPS}/${setting})
    endif()
  endforeach()
endfunction()
