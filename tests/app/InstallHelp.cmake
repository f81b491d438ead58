# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch prefix and checks that the manual is where the program
# looks for it: share/tamrix-comm/help beside the bin folder.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(page index.html style.css system.html)
  if(NOT EXISTS ${PREFIX}/share/tamrix-comm/help/${page})
    message(FATAL_ERROR "${page} was not installed in ${PREFIX}/share/tamrix-comm/help")
  endif()
endforeach()
file(REMOVE_RECURSE ${PREFIX})
