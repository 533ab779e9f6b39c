# Runs one fuzz target for a bounded time from its seeds; any crash, leak,
# time-out or sanitizer report fails the test, and the input that caused it
# is left in WORK as NAME-crash-..., NAME-leak-... or NAME-timeout-....
# Each run starts from the seeds alone, so that its time stays what it is,
# and the inputs an earlier run left go first.
set(corpus ${WORK}/${NAME})
file(GLOB earlier ${WORK}/${NAME}-*)
file(REMOVE_RECURSE ${corpus} ${earlier})
file(MAKE_DIRECTORY ${corpus})
set(ENV{LSAN_OPTIONS} "suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp")
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=${MAX_LEN}
          -dict=${DICT} -artifact_prefix=${WORK}/${NAME}- -print_final_stats=1 ${corpus} ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the ${NAME} fuzz target found a fault (exit ${result}); the input is in ${WORK}")
endif()
