# One ctest entry per GoogleTest suite of a test program: the program runs once per suite
# (--gtest_filter=Suite.*), not once per test, and the entry is named after the suite, so a
# failure still names the test in the output and `ctest -R Suite` selects it.
#
# glyphmere_gtest_suites(TARGET [TIMEOUT seconds] [ENVIRONMENT var=value ...]
#                        [FORKING_SUITES suite ...]) lists the program's suites after each link
# and writes the entries into a file that ctest includes. The forking suites run child after
# child from a large parent: AddressSanitizer records no allocation stacks there, since each
# child's first stores into the parent's stack table copy its pages (a third of their time).
# Every error is still caught and reported with the stack where it happens.
set(GLYPHMERE_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)

function(glyphmere_gtest_suites target)
  cmake_parse_arguments(SUITES "" "TIMEOUT" "ENVIRONMENT;FORKING_SUITES" ${ARGN})
  if(NOT SUITES_TIMEOUT)
    set(SUITES_TIMEOUT 900)
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(REPLACE ";" "\\;" environment "${SUITES_ENVIRONMENT}")
  string(JOIN "," forking ${SUITES_FORKING_SUITES})
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "CTEST_FILE=${ctest_file}"
            -D "TIMEOUT=${SUITES_TIMEOUT}"
            -D "ENVIRONMENT=${environment}"
            -D "FORKING_SUITES=${forking}"
            -P ${GLYPHMERE_GTEST_SUITES_SCRIPT}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
