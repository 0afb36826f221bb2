# Functions shared by the scripts that run quintex-pla's command line (included).

# Runs PROGRAM with the arguments, fails unless it exits with `expected_status`, and leaves
# its standard output and error in `out` and `err`. `run_input`, when set, is added to the
# call (INPUT_FILE path: standard input from a file).
function(run expected_status)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE st OUTPUT_VARIABLE out ERROR_VARIABLE err
                  ${run_input})
  if(NOT st STREQUAL "${expected_status}")
    message(FATAL_ERROR "quintex-pla ${ARGN}: exit status ${st}, expected ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect what text pattern)
  if(NOT text MATCHES "${pattern}")
    message(FATAL_ERROR "${what}: \"${text}\" does not match \"${pattern}\"")
  endif()
endfunction()
