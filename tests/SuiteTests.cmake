# Read by ctest when it starts: lists a test binary's suites and adds one
# ctest test per suite, which runs that suite's tests in one process. For
# binaries whose every process pays a large start (an OpenGL context on
# Mesa's software renderer, a whole game shared by a suite's tests). A hang
# still ends at the time limit; the suite's output names the test that was
# running. Expects plink_binary, plink_prefix, plink_directory,
# plink_timeout and plink_environment to be set.
if(NOT EXISTS "${plink_binary}")
  add_test("${plink_prefix}NOT_BUILT" "${plink_binary}")
  return()
endif()
execute_process(COMMAND "${plink_binary}" --gtest_list_tests
  WORKING_DIRECTORY "${plink_directory}"
  OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  # Shows the listing's failure as a failed test.
  add_test("${plink_prefix}LISTING" "${plink_binary}" --gtest_list_tests)
  return()
endif()
string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ #]+)\\.")
    set(suite "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^  [^ #]" AND NOT line MATCHES "^  DISABLED_" AND NOT suite MATCHES "^DISABLED_")
    list(APPEND suites "${suite}")
  endif()
endforeach()
list(REMOVE_DUPLICATES suites)
foreach(suite IN LISTS suites)
  set(name "${plink_prefix}${suite}")
  add_test("${name}" "${plink_binary}" "--gtest_filter=${suite}.*")
  set_tests_properties("${name}" PROPERTIES WORKING_DIRECTORY "${plink_directory}"
    TIMEOUT "${plink_timeout}" ENVIRONMENT "${plink_environment}")
endforeach()
