# The quintex-pla command line: exit statuses, help and version, files and standard input,
# messages on standard error with nothing on standard output when a file is refused.
#   cmake -DPROGRAM=path/to/quintex-pla -DCASES=tests/pla -DWORK=dir -P pla_cli.cmake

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

run(0 --help)
foreach(opt --ps --equations --stats --check --exact --time-limit --jobs --version)
  expect("--help" "${out}" "${opt}")
endforeach()
expect("--help" "${out}" "Usage: quintex-pla \\[OPTIONS\\] \\[FILE\\]")
run(0 --version)
expect("--version" "${out}" "^quintex-pla \\(QUINTEX v1\\.0\\)\n$")

run(2 --no-such-option ${CASES}/adder.pla)
expect("an unknown option" "${out}" "^$")
run(2 --jobs 0 ${CASES}/adder.pla)
run(2 ${WORK}/no-such-file.pla)
expect("a missing file" "${out}" "^$")
expect("a missing file" "${err}" "^${WORK}/no-such-file.pla: cannot read: No such file or directory\n$")
run(2 ${CASES})
expect("a directory" "${err}" "^${CASES}: cannot read: is a directory\n$")

file(WRITE ${WORK}/bad.pla ".i 3\n.o 2\n101 10\n# the next cube is short\n10 01\n")
run(2 ${WORK}/bad.pla)
expect("a short cube" "${out}" "^$")
expect("a short cube" "${err}" "^${WORK}/bad.pla:5: cube of 4 characters, expected 5 \\(3 inputs, 2 outputs\\)\n$")
set(run_input INPUT_FILE ${WORK}/bad.pla)
run(2)
expect("a short cube on standard input" "${err}" "^<stdin>:5: ")
unset(run_input)

# The same result from the file and from standard input, and whatever the number of outputs
# minimised at the same time.
foreach(opts "--equations" "--ps")
  run(0 ${opts} --check ${CASES}/adder.pla)
  set(from_file "${out}")
  expect("--check" "${err}" "check: every cover agrees with ${CASES}/adder.pla\n$")
  set(run_input INPUT_FILE ${CASES}/adder.pla)
  run(0 ${opts} -)
  unset(run_input)
  if(NOT out STREQUAL from_file)
    message(FATAL_ERROR "standard input gave\n${out}\nthe file gave\n${from_file}")
  endif()
  run(0 ${opts} --jobs 1 ${CASES}/adder.pla)
  if(NOT out STREQUAL from_file)
    message(FATAL_ERROR "--jobs 1 gave\n${out}\nthe default gave\n${from_file}")
  endif()
endforeach()

# --exact: Σm(1,2,3,5,15), where the classical cover keeps a redundant product, and BCD segment
# a as a product of sums, where the don't-care terms left free save a literal.
file(WRITE ${WORK}/redondant.pla ".i 4\n.o 1\n0001 1\n0010 1\n0011 1\n0101 1\n1111 1\n.e\n")
run(0 --stats --equations ${WORK}/redondant.pla)
expect("the classical cover" "${err}" "^F: 4 products, 13 literals\n$")
run(0 --exact --stats --check --equations ${WORK}/redondant.pla)
expect("--exact" "${out}" "^F = /a\\*/c\\*d \\+ /a\\*/b\\*c \\+ a\\*b\\*c\\*d\n$")
expect("--exact --stats" "${err}" "^F: 3 products, 10 literals, minimum proven\ncheck F: ok\n")
run(0 --exact --ps --stats --check ${CASES}/bcd7seg.pla)
expect("--exact --ps" "${err}" "^seg_a: 2 sums, 7 literals, minimum proven\ncheck seg_a: ok\n")
expect("--exact --ps" "${out}" "\\.type r\n")
foreach(bad 0 -1 abc)
  run(2 --exact --time-limit ${bad} ${CASES}/adder.pla)
endforeach()
