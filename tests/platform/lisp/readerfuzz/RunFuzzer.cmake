# Runs the fuzzer for a bounded time; any crash, leak or sanitizer report
# fails the test, and the input that caused it is left beside the corpus.
# Each run starts from the seeds, so that its time stays what it is.
file(REMOVE_RECURSE ${CORPUS})
file(MAKE_DIRECTORY ${CORPUS})
execute_process(
  COMMAND ${FUZZER} -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048 -max_len=8192
          -dict=${DICT} -artifact_prefix=${CORPUS}/../ -print_final_stats=1 ${CORPUS} ${SEEDS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the LISP reader fuzzer found a fault (exit ${result})")
endif()
