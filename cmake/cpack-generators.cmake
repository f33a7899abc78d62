# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE): the tarball
# gets every component but "debian", which only the Debian package needs.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)   # one folder, as without components
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL debian)
endif()
