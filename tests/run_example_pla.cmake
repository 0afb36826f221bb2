# Runs PROGRAM --check on the PLA file FILE and compares standard output with EXPECTED byte
# for byte; the check must pass (exit status 0). With -DREGENERATE=ON it writes EXPECTED from
# the program instead.
get_filename_component(name ${FILE} NAME)
execute_process(COMMAND ${PROGRAM} --check ${FILE} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 300)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --check ${name}: exit status ${status}\n${err}")
endif()
if(REGENERATE)
  file(WRITE ${EXPECTED} "${out}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT out STREQUAL expected)
  file(WRITE ${WORK}/${name}.actual "${out}")
  execute_process(COMMAND diff -a ${EXPECTED} ${WORK}/${name}.actual OUTPUT_VARIABLE d)
  message(FATAL_ERROR "${name}: output differs from ${EXPECTED}\n${d}")
endif()
