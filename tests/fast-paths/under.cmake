# SPDX-License-Identifier: MIT
# Runs a test's command once under each fast path of SETTINGS (each.cmake):
# the unit tables, whose programs take CHECKERS_FAST_PATHS from the
# environment.
#   cmake -DSETTINGS=<name,...> -DSTAMPS=<folder> -P under.cmake <command> <argument>...
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/each.cmake)
set(command "")
set(script_at -1)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(script_at GREATER_EQUAL 0 AND i GREATER script_at)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "-P")
    math(EXPR script_at "${i} + 1")
  endif()
endforeach()

function(run_command)
  execute_process(COMMAND ${command} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed with the fast paths ${fast_path}: ${result}")
  endif()
endfunction()
for_each_fast_path(run_command)
