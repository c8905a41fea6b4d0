# Runs one fuzz target for a fixed number of inputs from a fixed seed, starting
# from its committed corpus. New inputs and crash files go to WORK_DIR, never
# into the source tree.
# Usage: cmake -DFUZZER=<binary> -DCORPUS=<dir> -DWORK_DIR=<dir> -DRUNS=<n> -P run_fuzz_test.cmake
foreach(var FUZZER CORPUS WORK_DIR RUNS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_fuzz_test.cmake: ${var} is not set")
  endif()
endforeach()

# A fresh folder each time, so one run's finds do not change the next run.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/new)

execute_process(
  COMMAND ${FUZZER} -seed=1 -runs=${RUNS} -max_len=1024 -print_final_stats=1
          -artifact_prefix=${WORK_DIR}/ ${WORK_DIR}/new ${CORPUS}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is saved in ${WORK_DIR}")
endif()
