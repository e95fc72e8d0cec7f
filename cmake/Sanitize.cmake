# SPDX-License-Identifier: GPL-3.0-or-later
# Sanitized and fuzzing builds, each in a build folder of its own:
#
#   cmake -S . -B build-asan -DCHALKPAD_SANITIZE=ON
#   cmake -S . -B build-fuzz -DCHALKPAD_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
#
# Included from the top level before any target, so every target (library,
# program, tests, tools) is built the same way.

option(CHALKPAD_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(CHALKPAD_FUZZ "Also build the libFuzzer programs of tests/fuzz (clang only; implies CHALKPAD_SANITIZE)" OFF)

if(CHALKPAD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "CHALKPAD_FUZZ needs clang, e.g. -DCMAKE_CXX_COMPILER=clang++-14")
  endif()
  set(CHALKPAD_SANITIZE ON)
  # Coverage for libFuzzer in all our code; only the fuzz programs link its main().
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

if(CHALKPAD_SANITIZE)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    message(FATAL_ERROR "CHALKPAD_SANITIZE needs GCC or clang")
  endif()
  # Undefined behaviour stops the program like a memory error does, so any
  # report fails the test that caused it.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # This build only runs tests. -O1 is the level AddressSanitizer suggests, and
  # line tables (-g1) are all its reports read; the two take about a third
  # off a sanitized compile, the largest share of a fresh test run. A Debug
  # build keeps its own.
  add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-O1;-g1>")
  add_link_options(-fsanitize=address,undefined)
endif()

# What every test of a sanitized build runs with: leaks are looked for, with
# Qt's own (libraries that keep allocations for the life of the process)
# suppressed by name in tests/sanitize/lsan.supp.
set(CHALKPAD_SANITIZER_ENVIRONMENT
  "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/../tests/sanitize/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")

# Adds the sanitizer options to every test defined so far in the calling
# folder; nothing in an ordinary build.
function(chalkpad_sanitize_tests)
  if(NOT CHALKPAD_SANITIZE)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  if(tests)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT ${CHALKPAD_SANITIZER_ENVIRONMENT})
  endif()
endfunction()
