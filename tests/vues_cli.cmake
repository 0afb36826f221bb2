# quintex-pla's function on the command line and its views: refusals in one line with exit
# status 2 and nothing on standard output; the equation of --terms and --expr equal to the
# dialogue's result for the same replies; the views of one output of a file.
#   cmake -DPROGRAM=quintex-pla -DDIALOGUE=quintex -DCASES=tests/pla -DWORK=dir -P vues_cli.cmake

include(${CMAKE_CURRENT_LIST_DIR}/cli_commun.cmake)

# Refused: the arguments, separated by |, and the line on standard error.
set(refus
  "--terms|1,16|--vars|4=quintex-pla: --terms: term 16 does not fit 4 variables (0 to 15)"
  "--expr|a*/b+d|--vars|3=quintex-pla: --expr: 'd' is not one of the 3 variables a to c in 'a*/b+d'"
  "--expr|a b=quintex-pla: --expr: unexpected 'b' at column 3 in 'a b' (literals a and /a, joined by * into products, products joined by +)"
  "--terms|1|--expr|a=quintex-pla: --terms and --expr: give the function one way"
  "--dc|1=quintex-pla: --dc comes with --terms (an expression has no don't-care terms)"
  "--expr|a|--dc|1=quintex-pla: --dc comes with --terms (an expression has no don't-care terms)"
  "--terms|1|${CASES}/adder.pla=quintex-pla: a function on the command line and a file: give one"
  "--vars|3|${CASES}/adder.pla=quintex-pla: --vars and --names come with --terms or --expr (a file names its inputs)"
  "--output|c|${CASES}/adder.pla=quintex-pla: --output picks the output that --kmap, --steps or --svg shows"
  "--kmap|${CASES}/adder.pla=quintex-pla: the file has 3 outputs: choose one with --output (c, s1, ...)"
  "--kmap|--output|cout|${CASES}/adder.pla=quintex-pla: --output cout: the file's outputs are c, s1, s0"
  "--kmap|${WORK}/no-such-file.pla=${WORK}/no-such-file.pla: cannot read: No such file or directory"
  "--terms|1|--vars|7|--kmap=quintex-pla: --kmap: a Karnaugh map shows at most 6 variables (this function has 7)"
  "--terms|1|--vars|9|--steps=quintex-pla: --steps: the steps are shown for at most 8 variables (this function has 9)"
  "--terms|1|--vars|7|--svg|${WORK}/x.svg=quintex-pla: --svg: a Karnaugh map shows at most 6 variables (this function has 7): with --steps the chart alone is drawn"
  "--terms|1|--names|x,y,x=quintex-pla: --names: x is given twice"
  "--terms|1|--vars|2|--svg|${WORK}/no-such-folder/x.svg=${WORK}/no-such-folder/x.svg: cannot write: No such file or directory"
)
foreach(c IN LISTS refus)
  string(FIND "${c}" "=" egal)
  string(SUBSTRING "${c}" 0 ${egal} args)
  math(EXPR apres "${egal} + 1")
  string(SUBSTRING "${c}" ${apres} -1 attendu)
  string(REPLACE "|" ";" args "${args}")
  run(2 ${args})
  if(NOT out STREQUAL "" OR NOT err STREQUAL "${attendu}\n")
    message(FATAL_ERROR "quintex-pla ${args}:\nstandard output \"${out}\"\nstandard error \"${err}\"\nexpected \"${attendu}\"")
  endif()
endforeach()

# The dialogue's result line for the replies `reponses`, as a terminal shows it: each
# backspace rubs out the character before it.
string(ASCII 8 bs)
function(dialogue reponses)
  file(WRITE ${WORK}/vues_session.txt "${reponses}")
  execute_process(COMMAND ${DIALOGUE} INPUT_FILE ${WORK}/vues_session.txt OUTPUT_VARIABLE sortie RESULT_VARIABLE st)
  string(REGEX MATCH "F = [^\n]*" ligne "${sortie}")
  set(avant "")
  while(NOT ligne STREQUAL avant)
    set(avant "${ligne}")
    string(REGEX REPLACE "[^${bs}]${bs}" "" ligne "${ligne}")
  endwhile()
  string(STRIP "${ligne}" ligne)
  set(ligne "${ligne}" PARENT_SCOPE)
endfunction()

# Term numbers in an order of their own, a repeat, don't-care terms; the same with names; an
# expression with names; both forms of the result.
set(accords
  "--terms|5,1,3,1,7,12,14|--dc|0,6,15|--vars|4=1\n1\n4\n5\n1\n3\n1\n7\n12\n14\n\n0\n6\n15\n\n2\nCHOIX\n3\n"
  "--terms|1,2,3,5,15|--dc|4,6|--names|p,q,r,s=1\n1\n4\n1\n2\n3\n5\n15\n\n4\n6\n\n1\np q r s\nCHOIX\n3\n"
  "--expr|x*/y+z*w+/x*/w|--names|x,y,z,w=1\n2\n4\n1\nx y z w\nx*/y+z*w+/x*/w\nCHOIX\n3\n"
  "--expr|a*/b*c+/a*d*e+b*/e=1\n2\n5\n2\na*/b*c+/a*d*e+b*/e\nCHOIX\n3\n"
)
foreach(c IN LISTS accords)
  string(FIND "${c}" "=" egal)
  string(SUBSTRING "${c}" 0 ${egal} args)
  math(EXPR apres "${egal} + 1")
  string(SUBSTRING "${c}" ${apres} -1 reponses)
  string(REPLACE "|" ";" args "${args}")
  string(REPLACE "\\n" "\n" reponses "${reponses}")
  foreach(choix 1 2)
    set(options --equations)
    if(choix EQUAL 2)
      list(APPEND options --ps)
    endif()
    run(0 ${args} ${options})
    string(REPLACE "CHOIX" "${choix}" r "${reponses}")
    dialogue("${r}")
    if(NOT out STREQUAL "${ligne}\n")
      message(FATAL_ERROR "quintex-pla ${args} ${options} gave\n${out}the dialogue gave\n${ligne}")
    endif()
    # Every view shows that formula.
    run(0 ${args} ${options} --kmap --steps)
    string(FIND "${out}" "Karnaugh map of ${ligne}\n\n" carte)
    string(FIND "${out}" "\nSteps of ${ligne}\n" etapes)
    string(FIND "${out}" "\nCover: ${ligne}\n" fin)
    if(NOT carte EQUAL 0 OR etapes LESS 0 OR fin LESS 0)
      message(FATAL_ERROR "the views of quintex-pla ${args} ${options}:\n${out}")
    endif()
  endforeach()
endforeach()

# One output of a file: the views show the formula --equations gives for it; without a view
# the function on the command line is written as a file's would be.
run(0 --equations ${CASES}/adder.pla)
string(REGEX MATCH "s1 = [^\n]*" s1 "${out}")
run(0 --kmap --steps --output s1 ${CASES}/adder.pla)
string(FIND "${out}" "Karnaugh map of ${s1}\n\na1,a0\\b1,b0  00 " carte)
string(FIND "${out}" "\nCover: ${s1}\n" fin)
if(NOT carte EQUAL 0 OR fin LESS 0)
  message(FATAL_ERROR "the views of output s1 of adder.pla (${s1}):\n${out}")
endif()
run(0 --terms 1,2,3 --check --stats)
if(NOT out STREQUAL ".i 2\n.o 1\n.ilb a b\n.p 2\n-1 1\n1- 1\n.e\n" OR NOT err STREQUAL "F: 2 products, 2 literals\ncheck F: ok\n")
  message(FATAL_ERROR "quintex-pla --terms 1,2,3 --check --stats:\n${out}${err}")
endif()
run(0 --expr x*/y+z --names x,y,z --format blif)
if(NOT out MATCHES "^\\.model quintex\n\\.inputs x y z\n\\.outputs F\n")
  message(FATAL_ERROR "quintex-pla --expr x*/y+z --format blif:\n${out}")
endif()
# No variable, and the constants.
run(0 --terms 0 --vars 0 --kmap --steps --svg ${WORK}/zero.svg)
run(0 --expr 1 --vars 2 --kmap --ps)
if(NOT out MATCHES "^Karnaugh map of F = 1\n" OR NOT out MATCHES "No group: the cover is empty")
  message(FATAL_ERROR "quintex-pla --expr 1 --vars 2 --kmap --ps:\n${out}")
endif()
