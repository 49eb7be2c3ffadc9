# Runs the league generator into a scratch folder and compares its output
# byte for byte with the files kept in the repository.
# Usage: cmake -DGENERATOR=exe -DOUTPUT_DIR=dir -DCOMMITTED_DIR=dir -P check_generated_league.cmake

foreach(var GENERATOR OUTPUT_DIR COMMITTED_DIR)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_generated_league: ${var} not given")
  endif()
endforeach()

file(REMOVE_RECURSE "${OUTPUT_DIR}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT_DIR}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()

set(differing "")
foreach(name FOOTBALL.TEM MASTER.GRX)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -E compare_files "${OUTPUT_DIR}/${name}" "${COMMITTED_DIR}/${name}"
    RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing "${name}")
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR
    "generated ${differing} differ from the committed copies in ${COMMITTED_DIR}; "
    "regenerate them with grx_generate_league and commit the result")
endif()
message(STATUS "FOOTBALL.TEM and MASTER.GRX match the generator")
