# SPDX-License-Identifier: GPL-3.0-or-later
# Run by cpack after it installed the files into its staging folder: Debian 12 keeps udev rules
# in /lib/udev/rules.d (where udev and lintian look for them), outside the /usr prefix that
# everything else is installed below.
if(IS_ABSOLUTE "${CPACK_TAMRIX_UDEV_RULES_DIR}")
  return()
endif()
set(root "${CPACK_TEMPORARY_DIRECTORY}")
set(from "${root}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_TAMRIX_UDEV_RULES_DIR}")
set(to "${root}/lib/udev/rules.d")
if(NOT IS_DIRECTORY "${from}" OR "${from}" STREQUAL "${to}")
  return()
endif()
file(MAKE_DIRECTORY "${to}")
file(GLOB rules "${from}/*")
foreach(rule ${rules})
  get_filename_component(name "${rule}" NAME)
  file(RENAME "${rule}" "${to}/${name}")
endforeach()
# Leave no empty folders behind where the rule was.
set(dir "${from}")
while(NOT "${dir}" STREQUAL "${root}${CPACK_PACKAGING_INSTALL_PREFIX}")
  file(GLOB left "${dir}/*")
  if(left)
    break()
  endif()
  file(REMOVE_RECURSE "${dir}")
  get_filename_component(dir "${dir}" DIRECTORY)
endwhile()
