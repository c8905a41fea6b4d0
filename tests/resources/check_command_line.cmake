# The program's command line: --version, --help, a wrong option and --preview without IMAGE.
# -DPALVIX=<program> -DVERSION=<project version>
function(run expected_result)
  execute_process(COMMAND ${PALVIX} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT result EQUAL expected_result)
    message(SEND_ERROR "palvix ${ARGN} ended with ${result}, not ${expected_result}:\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(0 --version)
if(NOT out STREQUAL "Palvix ${VERSION}\n")
  message(SEND_ERROR "palvix --version printed: ${out}")
endif()

run(0 --help)
foreach(expected "\\[FILE\\]" "--help" "--version" "--preview <IMAGE>" "Palvix - редактор палитр"
                 "--export-filename <OUT>" "--export-type <TYPE>" "--make-palette"
                 "--colors <N>" "--base <PALETTE>" "--keep <LIST>" "--remap <PALETTE>"
                 "--dither <MODE>" "palvix --make-palette \\[--colors=N\\]"
                 "palvix --remap=PALETTE \\[--dither=none\\|fs\\|ordered\\]")
  if(NOT out MATCHES "${expected}")
    message(SEND_ERROR "palvix --help lacks ${expected}:\n${out}")
  endif()
endforeach()

# A wrong command line is exit 2 with a message, with or without a display: it is told before
# anything that needs one starts.
run(2 --no-such-option)
if(NOT err MATCHES "no-such-option")
  message(SEND_ERROR "palvix --no-such-option did not name the option:\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
                        QT_QPA_PLATFORM=xcb ${PALVIX} --export-typo=gpl x.col
                RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 2 OR NOT err MATCHES "export-typo")
  message(SEND_ERROR "an unknown option without a display ended with ${result}:\n${err}")
endif()
run(2 --preview a.png --preview b.png)
if(NOT err MATCHES "--preview указан дважды")
  message(SEND_ERROR "palvix --preview twice was not refused:\n${err}")
endif()

# --preview needs the picture's name.
run(2 --preview)
if(NOT err MATCHES "preview")
  message(SEND_ERROR "palvix --preview without IMAGE did not name the option:\n${err}")
endif()
