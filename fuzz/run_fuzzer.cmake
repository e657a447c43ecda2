# Runs the fuzzer for SECONDS on a fresh copy of the seed corpus in WORK.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/corpus" "${WORK}/findings")
file(COPY "${SEEDS}/" DESTINATION "${WORK}/corpus")
execute_process(
    COMMAND "${FUZZER}" "${WORK}/corpus"
            "-max_total_time=${SECONDS}" -max_len=4096 -rss_limit_mb=2048
            -print_final_stats=1 "-artifact_prefix=${WORK}/findings/"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${FUZZER} found a failing input (exit ${result}); see ${WORK}/findings")
endif()
