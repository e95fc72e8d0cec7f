# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a product file outside record/ reaches the database itself: an
# SQL statement, a QSqlDatabase or the record's raw connection(). The pages
# and the tools go through RecordQueries and RecordService, which keep the
# statements prepared on one connection. The tests and the bench build
# their fixtures with SQL of their own, and a display's connection() (the X
# server's) is no database.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/Layers.cmake)
set(bad "")
foreach(layer ${CHALKPAD_LAYERS})
  if(layer STREQUAL "record" OR layer STREQUAL "tests" OR layer STREQUAL "bench")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} lines REGEX "QSql(Query|Database)|connection\\(\\)")
    foreach(line ${lines})
      if(line MATCHES "^[ \t]*//")
        continue() # a comment may name them
      endif()
      if(line MATCHES "QSql(Query|Database)" OR NOT line MATCHES "(x11|X11|xcb)[A-Za-z]*(->|\\.)connection\\(\\)")
        file(RELATIVE_PATH rel ${SOURCE_DIR} ${file})
        string(STRIP "${line}" shown)
        string(APPEND bad "  ${rel}: ${shown}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(bad)
  message(FATAL_ERROR "the database reached outside record/ (use RecordQueries through RecordService):\n${bad}")
endif()
