# One ctest entry per GoogleTest suite of a test program, named after the suite, so a failure
# still names the test in the output and `ctest -R Suite` selects it. Most suites run a group
# at a time, each in a child the group's process forks before it runs any test; long suites run
# in a process of their own (see GTestSuitesList.cmake).
#
# glyphmere_gtest_suites(TARGET [TIMEOUT seconds] [ENVIRONMENT var=value ...]
#                        [FORKING_SUITES suite ...]) lists the program's suites after each link
# and writes the entries into a file that ctest includes. The forking suites run child after
# child from a large parent: AddressSanitizer records no allocation stacks there, since each
# child's first stores into the parent's stack table copy its pages (a third of their time).
# Every error is still caught and reported with the stack where it happens.
set(GLYPHMERE_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)
set(GLYPHMERE_GTEST_SUITE_READER ${CMAKE_CURRENT_LIST_DIR}/suite-result.sh)
set(GLYPHMERE_GTEST_COSTS ${CMAKE_CURRENT_LIST_DIR}/../ctest-costs.txt)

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
            -D "COSTS=${GLYPHMERE_GTEST_COSTS}"
            -D "READER=${GLYPHMERE_GTEST_SUITE_READER}"
            -D "RESULTS=${CMAKE_BINARY_DIR}/test/suite-runs"
            -P ${GLYPHMERE_GTEST_SUITES_SCRIPT}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
