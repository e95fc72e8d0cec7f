# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a source file includes a header from a layer above its own.
# The order, lowest first; a folder may include its own layer and any below.
# tools/ comes last: the helper programs may use any layer, no program may
# use a tool (the sample generator stays out of what is installed).
set(layers common settings record report media platform reward board pictures app tools)
set(bad "")
foreach(layer ${layers})
  list(FIND layers ${layer} own)
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^#include \"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" target "${line}")
      list(FIND layers ${target} theirs)
      if(theirs GREATER own)
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(APPEND bad "  ${rel}: ${line}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "includes against the layering (common <- settings <- record <- report <- media <- platform <- reward <- board <- pictures <- app <- tools):\n${bad}")
endif()
