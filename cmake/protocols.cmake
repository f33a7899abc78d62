# SPDX-License-Identifier: MIT
# The protocols, read from their one list (common/protocols/protocols.def):
#   CHECKERS_PROTOCOLS               every name, in the list's order
#   CHECKERS_PROTOCOLS_FIXABLE_SCORE those whose single-file source may fix
#                                    a full score
#   CHECKERS_PROTOCOLS_WINDOWS       those a Windows testing system speaks
set(checkers_protocols_def ${PROJECT_SOURCE_DIR}/common/protocols/protocols.def)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${checkers_protocols_def})
file(STRINGS ${checkers_protocols_def} checkers_protocol_rows REGEX "^CHECKERS_PROTOCOL\\(")
set(CHECKERS_PROTOCOLS "")
set(CHECKERS_PROTOCOLS_FIXABLE_SCORE "")
set(CHECKERS_PROTOCOLS_WINDOWS "")
foreach(row IN LISTS checkers_protocol_rows)
  if(NOT row MATCHES "^CHECKERS_PROTOCOL\\(([a-z][a-z0-9_]*), (fixable|own)(, windows)?\\)$")
    message(FATAL_ERROR "protocols.def: not a row of the form CHECKERS_PROTOCOL(<name>, fixable|own[, windows]): ${row}")
  endif()
  if(CMAKE_MATCH_1 IN_LIST CHECKERS_PROTOCOLS)
    message(FATAL_ERROR "protocols.def: ${CMAKE_MATCH_1} is listed twice")
  endif()
  list(APPEND CHECKERS_PROTOCOLS ${CMAKE_MATCH_1})
  if(CMAKE_MATCH_2 STREQUAL "fixable")
    list(APPEND CHECKERS_PROTOCOLS_FIXABLE_SCORE ${CMAKE_MATCH_1})
  endif()
  if(CMAKE_MATCH_3)
    list(APPEND CHECKERS_PROTOCOLS_WINDOWS ${CMAKE_MATCH_1})
  endif()
endforeach()
