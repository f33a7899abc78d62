# SPDX-License-Identifier: MIT
# Install rules and CPack packages.
#
# Linux (the native preset):
#   cmake --install build/native [--prefix DIR] [--strip]
#     bin/                               the four programs
#     share/man/man1/                    their manual pages (gzip)
#     share/doc/answer-checkers/         README.md, docs/*.md, copyright, changelog.gz
#                                        (the tarball also LICENSE at its top)
#     share/answer-checkers/single-file/ <checker>-<protocol>.cpp for other testing systems
#   cpack --preset native                dist/answer-checkers_<version>_amd64.deb
#                                        dist/answer-checkers-<version>-linux-x86_64.tar.gz
# Windows (the windows preset, 32-bit MinGW-w64):
#   cpack --preset windows               dist/answer-checkers-<version>-windows-i686.zip:
#                                        the static .exe files (the four, and each
#                                        with a Windows system's protocol fixed:
#                                        <checker>-lemon.exe, -testlib.exe,
#                                        -pc2.exe, -contester.exe),
#                                        README.txt (CR LF), LICENSE.txt,
#                                        testing-systems.md with the checkers'
#                                        notes it links to, single-file/*.cpp
# scripts/package.sh builds all three.

set(CHECKERS_PACKAGE answer-checkers)
set(CHECKERS_MAINTAINER "answer-checkers maintainers <maintainers@answer-checkers.invalid>"
    CACHE STRING "The packages' maintainer, \"Name <address>\"")

file(GLOB checkers_docs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.md)
if(WIN32)
  # A flat folder: the programs beside a short README, and the guide to other
  # testing systems beside the checkers' notes it links to.
  install(TARGETS ${BUILT_CHECKERS} RUNTIME DESTINATION .)
  # Beside each program, one per protocol a Windows system speaks, the
  # protocol fixed (CHECKERS_WINDOWS_PROTOCOLS): <checker>-lemon.exe, ...
  foreach(checker IN LISTS BUILT_CHECKERS)
    foreach(protocol IN LISTS CHECKERS_WINDOWS_PROTOCOLS)
      install(PROGRAMS ${CHECKERS_SINGLE_FILE_DIR}/${checker}-${protocol}.exe DESTINATION .)
    endforeach()
  endforeach()
  # The README with CR LF line ends, which every Notepad shows as lines.
  configure_file(packaging/README.txt ${PROJECT_BINARY_DIR}/packaging/README.txt @ONLY NEWLINE_STYLE CRLF)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/README.txt ${checkers_docs} DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${CHECKERS_SINGLE_FILE_SOURCES} DESTINATION single-file)
else()
  include(GNUInstallDirs)
  set(checkers_docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CHECKERS_PACKAGE})
  install(TARGETS ${BUILT_CHECKERS} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # Each checker as one source per protocol, for the testing systems that
  # compile their checkers (docs/testing-systems.md).
  install(FILES ${CHECKERS_SINGLE_FILE_SOURCES}
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/${CHECKERS_PACKAGE}/single-file)

  # Manual pages and the changelog are installed compressed, as Debian wants
  # them; gzip -n leaves out the time stamp so that the bytes do not change.
  set(checkers_gzipped "")
  function(checkers_gzip source output)
    add_custom_command(OUTPUT ${output}
                       COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh ${source} ${output}
                       DEPENDS ${source} VERBATIM)
    set(checkers_gzipped ${checkers_gzipped} ${output} PARENT_SCOPE)
  endfunction()
  foreach(checker IN LISTS BUILT_CHECKERS)
    checkers_gzip(${PROJECT_SOURCE_DIR}/man/${checker}.1 ${PROJECT_BINARY_DIR}/man/${checker}.1.gz)
    install(FILES ${PROJECT_BINARY_DIR}/man/${checker}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  checkers_gzip(${PROJECT_SOURCE_DIR}/packaging/debian/changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
  add_custom_target(checkers_compressed ALL DEPENDS ${checkers_gzipped})

  # The README links to docs/<checker>.md: the same layout keeps the links.
  install(FILES README.md packaging/debian/copyright ${PROJECT_BINARY_DIR}/packaging/changelog.gz
          DESTINATION ${checkers_docdir})
  install(FILES ${checkers_docs} DESTINATION ${checkers_docdir}/docs)
  # The tarball carries the licence at its top, beside bin/ and share/; the
  # Debian package has it in its copyright file.
  install(FILES LICENSE DESTINATION . COMPONENT tarball EXCLUDE_FROM_ALL)
  # Only the Debian package carries lintian's note on the static programs;
  # cmake --install leaves it out.
  install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${CHECKERS_PACKAGE} COMPONENT debian EXCLUDE_FROM_ALL)

  # The manual pages name the version too.
  foreach(checker IN LISTS BUILT_CHECKERS)
    file(STRINGS man/${checker}.1 man_title REGEX "^\\.TH ")
    if(NOT man_title MATCHES "\"answer-checkers ${PROJECT_VERSION}\"")
      message(FATAL_ERROR "man/${checker}.1 does not name version ${PROJECT_VERSION}: ${man_title}")
    endif()
  endforeach()

  # The Debian changelog names the version the package is built as.
  file(STRINGS packaging/debian/changelog changelog_top LIMIT_COUNT 1)
  if(NOT changelog_top MATCHES "^${CHECKERS_PACKAGE} \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/debian/changelog does not begin with version ${PROJECT_VERSION}: ${changelog_top}")
  endif()

  # The manual pages are checked as man renders them, warnings included.
  find_program(CHECKERS_MAN man)
  if(CHECKERS_BUILD_TESTS AND CHECKERS_MAN)
    foreach(checker IN LISTS BUILT_CHECKERS)
      add_test(NAME man.${checker} COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-man.sh
                                           ${PROJECT_SOURCE_DIR}/man/${checker}.1)
    endforeach()
  endif()
endif()

# --- CPack -------------------------------------------------------------------
set(CPACK_PACKAGE_NAME ${CHECKERS_PACKAGE})
set(CPACK_PACKAGE_VENDOR "answer-checkers developers")
set(CPACK_PACKAGE_CONTACT "${CHECKERS_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "answer checkers for programming-olympiad tasks")
# The Debian package's long description: lines kept under 80 characters.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
       "Four answer checkers that a contest testing system runs once per test:"
       "seq-judge compares two sequences of integers, edge-judge checks an edge"
       "order against a graph's adjacency lists, vote-judge checks delegates'"
       "preference lists against an election's vote counts, and perm-judge"
       "checks a permutation of servers and its cost. Each writes one verdict"
       "line, a score and a Ukrainian message in Windows-1251, into the file"
       "named report in its working directory."
       ""
       "The programs are linked statically, so that they also run in the"
       "chroots and sandboxes of testing systems.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
  string(REGEX REPLACE "-.*" "" checkers_cpu "${CHECKERS_MINGW_TRIPLET}")
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CHECKERS_PACKAGE}-${PROJECT_VERSION}-windows-${checkers_cpu})
else()
  set(CPACK_GENERATOR DEB TGZ)
  string(TOLOWER "${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR}" checkers_platform)
  set(CPACK_PACKAGE_FILE_NAME ${CHECKERS_PACKAGE}-${PROJECT_VERSION}-${checkers_platform})
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)   # answer-checkers_<version>_<arch>.deb
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CHECKERS_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # Static programs need no library package; a dynamic build gets its
  # Depends from dpkg-shlibdeps.
  if(CHECKERS_STATIC)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
  else()
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  endif()
  # Each package picks its components (cmake/cpack-generators.cmake): the
  # Debian package gets the "debian" one too.
  set(CPACK_COMPONENTS_ALL Unspecified debian tarball)
  set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/cpack-generators.cmake)
endif()

include(CPack)
