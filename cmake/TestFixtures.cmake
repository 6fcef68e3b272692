# Read by ctest, not by CMake, as it collects the tests: adds one entry per fixture of a test
# program, named PROGRAM:FIXTURE, so that the fixtures of a long program run side by side rather
# than one after another. The fixtures are listed by the program itself; the list is kept beside
# it and made again whenever the program is newer.
#
# Set by the file that includes this one: program (its path), name (the program's name),
# fixtures (where to keep the list), environment and directory (the entries' ENVIRONMENT and
# WORKING_DIRECTORY) and cmake (the cmake program, which ctest does not name).

# A program that is missing or cannot list its fixtures still gets its one entry, which runs it
# whole and fails, so that nothing is left out of the count without a word.
macro(add_whole_program)
  add_test("${name}" "${program}" --gtest_brief=1)
  set_tests_properties("${name}" PROPERTIES ENVIRONMENT "${environment}"
                       WORKING_DIRECTORY "${directory}")
endmacro()

if(NOT EXISTS "${program}")
  add_whole_program()
  return()
endif()

if(NOT EXISTS "${fixtures}" OR "${program}" IS_NEWER_THAN "${fixtures}")
  execute_process(
    COMMAND "${cmake}" -E env ${environment} "${program}" --gtest_list_tests
    WORKING_DIRECTORY "${directory}"
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors
    RESULT_VARIABLE listing_result)
  if(NOT listing_result EQUAL 0)
    message(WARNING "${name} could not list its tests (${listing_result}): ${listing_errors}")
    file(REMOVE "${fixtures}")
    add_whole_program()
    return()
  endif()
  # A fixture's line is its name and a dot at the start of the line; the tests follow indented.
  # Typed and parameterised fixtures carry a comment after the dot.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #]+)\\.( .*)?$")
      set(fixture "${CMAKE_MATCH_1}")
      if(NOT fixture MATCHES "^DISABLED_")
        list(APPEND found "${fixture}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  file(WRITE "${fixtures}" "${found}")
endif()

file(READ "${fixtures}" found)
if(found STREQUAL "")
  add_whole_program()
  return()
endif()
foreach(fixture IN LISTS found)
  add_test("${name}:${fixture}" "${program}" --gtest_brief=1 "--gtest_filter=${fixture}.*")
  set_tests_properties("${name}:${fixture}" PROPERTIES ENVIRONMENT "${environment}"
                       WORKING_DIRECTORY "${directory}")
endforeach()
