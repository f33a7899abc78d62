# SPDX-License-Identifier: MIT
# Runs a test's command with the fast paths named SETTING in force
# (CHECKERS_FAST_PATHS; "best" leaves it unset, as the programs run when
# installed) and, when it passes, notes SETTING in the folder STAMPS for the
# fast-paths test (ran.cmake).
#   cmake -DSETTING=<name> -DSTAMPS=<folder> -P under.cmake <command> <argument>...
cmake_minimum_required(VERSION 3.25)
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

if(SETTING STREQUAL "best")
  unset(ENV{CHECKERS_FAST_PATHS})
else()
  set(ENV{CHECKERS_FAST_PATHS} ${SETTING})
endif()
execute_process(COMMAND ${command} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "failed with the fast paths ${SETTING}: ${result}")
endif()
file(MAKE_DIRECTORY ${STAMPS})
file(TOUCH ${STAMPS}/${SETTING})
