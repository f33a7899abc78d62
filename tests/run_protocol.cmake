# SPDX-License-Identifier: MIT
# Runs one protocol case: copies the case's data into a fresh working
# directory (with an empty "feedback" folder in it), runs the checker there the
# way the testing system does, and compares a transcript of what the run did
# (exit status, standard output, standard error, and every file it created)
# byte for byte with the case's expected transcript.
#
# -DPROGRAM=<checker> -DDATA=<dir,dir,...> -DARGUMENTS=<a|b|...> -DSTDIN=<file or ->
# (an item old->new of DATA renames the working directory's file old to new
# once the folders are copied: the fixed names some systems give the files)
# -DENVIRONMENT=<VAR=value|...> -DEXPECTED=<transcript> -DWORK_DIR=<scratch>
# [-DEMULATOR=<runner>] [-DCLEAN_ENV=<env program>] [-DDROP_OPTION=<leading option to leave out>]
# [-DPROTOCOL_NAMES=<the registry's names, as messages list them>]
# With PROTOCOL_REGENERATE=1 in the environment, the transcript is written
# to EXPECTED instead (review the diff before commit).
# [-DSETTINGS=<fast path,...> -DSTAMPS=<folder>]: the case runs under each of
# those fast paths in turn (fast-paths/each.cmake); the best alone without.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/fast-paths/each.cmake)

# A section per channel; a text without a line end at its end is marked so.
function(section title text out)
  set(result "--- ${title}\n${text}")
  if(NOT text STREQUAL "" AND NOT text MATCHES "\n$")
    string(APPEND result "\n(no line end)\n")
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

function(run_protocol_case)
  file(REMOVE_RECURSE ${WORK_DIR})
  file(MAKE_DIRECTORY ${WORK_DIR}/feedback)
  string(REPLACE "," ";" data_items "${DATA}")
  set(data_dirs "")
  set(renamings "")
  foreach(item IN LISTS data_items)
    if(item MATCHES "^([^>]+)->([^>]+)$")
      list(APPEND renamings "${CMAKE_MATCH_1}>${CMAKE_MATCH_2}")
    else()
      list(APPEND data_dirs ${item})
    endif()
  endforeach()
  foreach(dir IN LISTS data_dirs)
    file(GLOB files ${dir}/*)
    foreach(path IN LISTS files)
      get_filename_component(name ${path} NAME)
      if(NOT name MATCHES "^(args|about|expected-report)$")
        # A later folder's file replaces an earlier one's. file(COPY) alone
        # would keep the earlier file when both have the same timestamp, as
        # files of one fresh checkout often do.
        file(REMOVE_RECURSE ${WORK_DIR}/${name})
        file(COPY ${path} DESTINATION ${WORK_DIR})
      endif()
    endforeach()
  endforeach()
  foreach(renaming IN LISTS renamings)
    string(REPLACE ">" ";" names "${renaming}")
    list(GET names 0 old_name)
    list(GET names 1 new_name)
    if(NOT EXISTS ${WORK_DIR}/${old_name})
      message(FATAL_ERROR "no file ${old_name} to rename to ${new_name}")
    endif()
    file(RENAME ${WORK_DIR}/${old_name} ${WORK_DIR}/${new_name})
  endforeach()
  file(GLOB_RECURSE before RELATIVE ${WORK_DIR} ${WORK_DIR}/*)

  # "|" separates the arguments, so that an empty one survives; @DIR@ is the
  # working directory, for absolute paths.
  string(REPLACE "@DIR@" "${WORK_DIR}" ARGUMENTS "${ARGUMENTS}")
  string(REPLACE "|" ";" arguments "${ARGUMENTS}")
  # A program built with its protocol fixed runs without the option.
  if(DROP_OPTION)
    list(GET arguments 0 first)
    if(first STREQUAL DROP_OPTION)
      list(REMOVE_AT arguments 0)
    endif()
  endif()
  set(environment "")
  if(ENVIRONMENT)
    string(REPLACE "|" ";" environment "${ENVIRONMENT}")
  endif()
  # The fast paths of this run (tests/fast-paths/each.cmake) go through.
  if(DEFINED ENV{CHECKERS_FAST_PATHS})
    list(APPEND environment CHECKERS_FAST_PATHS=$ENV{CHECKERS_FAST_PATHS})
  endif()

  # Natively the checker runs with nothing in its environment but PATH and the
  # case's own variables, as DOMjudge runs it. Wine needs its own variables, so
  # under Wine the case's variables are added to the environment there is.
  set(command ${EMULATOR} ${PROGRAM} ${arguments})
  if(CLEAN_ENV)
    set(command ${CLEAN_ENV} -i PATH=/usr/bin:/bin ${environment} ${command})
  elseif(environment)
    set(command ${CMAKE_COMMAND} -E env ${environment} ${command})
  endif()

  # Each argument quoted on its own, so that an empty one is passed as such.
  set(code "execute_process(COMMAND")
  foreach(word IN LISTS command)
    string(APPEND code " [==[${word}]==]")
  endforeach()
  string(APPEND code " WORKING_DIRECTORY [==[${WORK_DIR}]==]")
  if(NOT STDIN STREQUAL "-")
    string(APPEND code " INPUT_FILE [==[${WORK_DIR}/${STDIN}]==]")
  endif()
  string(APPEND code " RESULT_VARIABLE status OUTPUT_VARIABLE stdout ERROR_VARIABLE stderr)")
  cmake_language(EVAL CODE "${code}")

  set(transcript "exit ${status}\n")
  section("stdout" "${stdout}" part)
  string(APPEND transcript "${part}")
  section("stderr" "${stderr}" part)
  string(APPEND transcript "${part}")
  file(GLOB_RECURSE after RELATIVE ${WORK_DIR} ${WORK_DIR}/*)
  list(SORT after)
  foreach(name IN LISTS after)
    if(NOT name IN_LIST before)
      file(READ ${WORK_DIR}/${name} content)
      section("file ${name}" "${content}" part)
      string(APPEND transcript "${part}")
    endif()
  endforeach()
  # The working directory's own path never belongs in an expectation.
  string(REPLACE "${WORK_DIR}" "@DIR@" transcript "${transcript}")
  # Nor does the list of protocols, which grows with the registry.
  if(PROTOCOL_NAMES)
    string(REPLACE "${PROTOCOL_NAMES}" "@PROTOCOLS@" transcript "${transcript}")
  endif()

  if(DEFINED ENV{PROTOCOL_REGENERATE} AND "$ENV{PROTOCOL_REGENERATE}" STREQUAL "1")
    file(WRITE ${EXPECTED} "${transcript}")
    message(STATUS "regenerated ${EXPECTED}")
    return()
  endif()
  if(NOT EXISTS ${EXPECTED})
    message(FATAL_ERROR "no expected transcript ${EXPECTED}; this run gave:\n${transcript}")
  endif()
  file(READ ${EXPECTED} expected)
  if(NOT transcript STREQUAL expected)
    message(FATAL_ERROR "the run differs from ${EXPECTED}\n--- expected:\n${expected}\n--- actual:\n${transcript}")
  endif()
endfunction()

# A regenerated expectation comes from the best fast paths alone.
if(DEFINED ENV{PROTOCOL_REGENERATE} AND "$ENV{PROTOCOL_REGENERATE}" STREQUAL "1")
  set(SETTINGS best)
endif()
for_each_fast_path(run_protocol_case)
