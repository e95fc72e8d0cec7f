# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a test of the rules loads a GUI library: the rules must run
# where there is no display and no QtGui at all.
foreach(binary ${BINARIES})
  execute_process(COMMAND ldd ${binary} OUTPUT_VARIABLE libs RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "ldd failed on ${binary}")
  endif()
  if(libs MATCHES "libQt6(Gui|Widgets|Multimedia)")
    message(FATAL_ERROR "${binary} loads ${CMAKE_MATCH_0}; the rules must need QtCore only")
  endif()
  if(NOT libs MATCHES "libQt6Core")
    message(FATAL_ERROR "${binary}: no libQt6Core in its ldd output; is this check still looking at the right thing?")
  endif()
endforeach()
