# Runs `qo figures` over the request lines in INPUT and hands the replies to
# the figure check. Expects QO, CHECK, INPUT, OUT (the replies file) and
# REQUIRED (the model figures each worked example must have).
execute_process(COMMAND ${QO} figures INPUT_FILE ${INPUT} OUTPUT_FILE ${OUT} RESULT_VARIABLE qo_status)
if(NOT qo_status EQUAL 0)
  message(FATAL_ERROR "qo figures exited with ${qo_status}")
endif()
execute_process(COMMAND ${CHECK} ${OUT} ${INPUT} ${REQUIRED} RESULT_VARIABLE check_status)
if(NOT check_status EQUAL 0)
  message(FATAL_ERROR "the figure check found faults")
endif()
