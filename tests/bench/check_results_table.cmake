# bench/results_table.awk on the CSV output of one run of the benchmarks (data/): every row of the
# table filled with figures, and a missing benchmark makes it fail and name the benchmark.
# -DAWK=<awk> -DTABLE=<results_table.awk> -DDATA=<saved output> -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

# Runs the table on core, window, batch, import limits and (under Xvfb) window CSV files, as
# scripts/bench does.
function(make_table core window batch xcb)
  execute_process(
    COMMAND ${AWK} -v "syscalls=5 (read 2, openat 1, newfstatat 1, close 1)" -f ${TABLE} ${core}
            ${window} ${batch} ${DATA}/limits.csv "prefix=xcb " ${xcb}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(result "${result}" PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

# Every row of the table: a label, a wall time and a processor time greater than zero.
function(expect_filled_table rows)
  if(NOT result EQUAL 0 OR NOT err STREQUAL "")
    message(SEND_ERROR "the table failed (${result}):\n${err}${out}")
  endif()
  string(REGEX MATCHALL "\\|[^\n]*\\|\n" lines "${out}")
  list(REMOVE_AT lines 0 1) # the header and its rule
  list(LENGTH lines count)
  if(NOT count EQUAL rows)
    message(SEND_ERROR "${count} rows instead of ${rows}:\n${out}")
  endif()
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^\\| [^|]*[A-Za-z][^|]* \\| +([0-9.]+) \\| +([0-9.]+) \\| ([^|]*) \\|\n$")
      message(SEND_ERROR "a row without figures: ${line}")
      continue()
    endif()
    set(ratio "${CMAKE_MATCH_3}")
    if(CMAKE_MATCH_1 EQUAL 0 OR CMAKE_MATCH_2 EQUAL 0)
      message(SEND_ERROR "a row measured nothing: ${line}")
    endif()
    # A target's ratio is a figure, never the result of dividing by nothing.
    if(ratio MATCHES "nan|inf|[^0-9]0[.]00x|^0[.]00x")
      message(SEND_ERROR "a ratio of nothing: ${line}")
    endif()
  endforeach()
  if(NOT out MATCHES "\nSystem calls per ReadPaletteFile: 5 \\(")
    message(SEND_ERROR "the system calls are missing:\n${out}")
  endif()
endfunction()

set(core ${DATA}/core.csv)
set(window ${DATA}/window.csv)
set(batch ${DATA}/batch.csv)
set(xcb ${DATA}/window-xcb.csv)

# The run as it was saved: the batch benchmarks carry Google Benchmark's "/iterations:1".
file(READ ${batch} saved)
if(NOT saved MATCHES "BM_ConvertBatch/iterations:1_median")
  message(SEND_ERROR "the saved batch output lacks the names with options")
endif()
make_table(${core} ${window} ${batch} ${xcb})
expect_filled_table(36)
foreach(label "Convert .gpl to .col, per file of 1000" "Read [+] write .col, per file of 1000"
              "Open to idle, under Xvfb" "Spin press to idle, 256 marked"
              "Slowest 4 MiB import \\(of every shape\\)" "Colour-vision view, 1920x1080 palette"
              "Spin press [+] Apply, recovery on")
  if(NOT out MATCHES "\\| ${label} ")
    message(SEND_ERROR "no row «${label}»:\n${out}")
  endif()
endforeach()

# The same names without the options, as a benchmark without Iterations() is named.
string(REPLACE "/iterations:1" "" plain "${saved}")
file(WRITE ${WORK_DIR}/batch-plain.csv "${plain}")
make_table(${core} ${window} ${WORK_DIR}/batch-plain.csv ${xcb})
expect_filled_table(36)

# A benchmark missing from the output (one that failed, or was renamed): the table is printed
# with the row marked, and the run fails naming what is missing.
file(READ ${window} saved)
string(REGEX REPLACE "\"BM_OpenFile_median\"[^\n]*\n" "" without "${saved}")
file(WRITE ${WORK_DIR}/window-without-open.csv "${without}")
make_table(${core} ${WORK_DIR}/window-without-open.csv ${batch} ${xcb})
if(result EQUAL 0)
  message(SEND_ERROR "a table without the Open succeeded:\n${out}")
endif()
if(NOT err MATCHES "no median for OpenFile")
  message(SEND_ERROR "the failure does not name the Open: ${err}")
endif()
if(NOT out MATCHES "\\| Open to idle +\\| +missing \\|")
  message(SEND_ERROR "the Open's row is not marked missing:\n${out}")
endif()

# A benchmark program that printed nothing at all (it crashed before its first result).
file(WRITE ${WORK_DIR}/empty.csv "")
make_table(${core} ${window} ${WORK_DIR}/empty.csv ${xcb})
if(result EQUAL 0 OR NOT err MATCHES "ConvertBatch, ReadWriteBatch")
  message(SEND_ERROR "a table without the batch benchmarks succeeded or did not say so: ${err}")
endif()
