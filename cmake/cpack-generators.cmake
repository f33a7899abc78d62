# SPDX-License-Identifier: MIT
# Read by cpack once per generator (CPACK_PROJECT_CONFIG_FILE). Both Linux
# packages are one file each, built from components: everything installed
# ("Unspecified"), for the Debian package also "debian", lintian's
# overrides, and for the tarball "tarball", the licence at its top; cmake
# --install leaves both out.
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_DEB_COMPONENT_INSTALL ON)
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL tarball)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)   # one folder, as without components
  list(REMOVE_ITEM CPACK_COMPONENTS_ALL debian)
endif()
