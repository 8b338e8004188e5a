# One bounded fuzzing run under CTest: a fresh work folder takes the inputs the run finds, so
# the committed seed corpus stays as it is and every run starts from the same place.
#   cmake -DFUZZER=exe -DSEEDS=dir -DWORK=dir -DRUNS=n [-DDICT=file] -P RunFuzzer.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus")
set(options -runs=${RUNS} -seed=1 -timeout=30 -rss_limit_mb=2048 -print_final_stats=1
            -artifact_prefix=${WORK}/)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
execute_process(COMMAND "${FUZZER}" ${options} "${WORK}/corpus" "${SEEDS}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input that failed is in ${WORK}/")
endif()
