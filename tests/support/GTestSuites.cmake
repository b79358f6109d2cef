# One ctest entry per GoogleTest suite of a test program: the program runs once per suite
# (--gtest_filter=Suite.*), not once per test, and the entry is named after the suite, so a
# failure still names the test in the output and `ctest -R Suite` selects it.
#
# glyphmere_gtest_suites(TARGET [TIMEOUT seconds] [ENVIRONMENT var=value ...]) lists the
# program's suites after each link and writes the entries into a file that ctest includes.
set(GLYPHMERE_GTEST_SUITES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/GTestSuitesList.cmake)

function(glyphmere_gtest_suites target)
  cmake_parse_arguments(SUITES "" "TIMEOUT" "ENVIRONMENT" ${ARGN})
  if(NOT SUITES_TIMEOUT)
    set(SUITES_TIMEOUT 900)
  endif()
  set(ctest_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  string(REPLACE ";" "\\;" environment "${SUITES_ENVIRONMENT}")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D "PROGRAM=$<TARGET_FILE:${target}>"
            -D "CTEST_FILE=${ctest_file}"
            -D "TIMEOUT=${SUITES_TIMEOUT}"
            -D "ENVIRONMENT=${environment}"
            -P ${GLYPHMERE_GTEST_SUITES_SCRIPT}
    BYPRODUCTS ${ctest_file}
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${ctest_file})
endfunction()
