# The command-line converter, run with no display at all and a platform plugin that would fail
# without one, so any GUI start shows as a failure.
# -DPALVIX=<program> -DDATA=<tests/data> -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${DATA}/ DESTINATION ${WORK_DIR})

function(convert expected_result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            XDG_DATA_HOME=${WORK_DIR}/data-home ${PALVIX} ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL expected_result)
    message(SEND_ERROR "palvix ${ARGN} ended with ${result}, not ${expected_result}:\n${out}${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_error pattern)
  if(NOT err MATCHES "${pattern}")
    message(SEND_ERROR "standard error lacks «${pattern}»:\n${err}")
  endif()
endfunction()

function(expect_same a b)
  file(SHA256 ${WORK_DIR}/${a} ha)
  file(SHA256 ${WORK_DIR}/${b} hb)
  if(NOT ha STREQUAL hb)
    message(SEND_ERROR "${a} and ${b} differ")
  endif()
endfunction()

# A real palette in, a .col out; then .col -> every writable type -> .col, byte for byte.
convert(0 --export-filename=tango.col mypaint-Tango_Palette.gpl)
if(NOT err STREQUAL "")
  message(SEND_ERROR "a clean conversion printed: ${err}")
endif()
foreach(type gpl jasc riff act hex pl)
  file(MAKE_DIRECTORY ${WORK_DIR}/${type})
  file(COPY_FILE ${WORK_DIR}/tango.col ${WORK_DIR}/${type}/tango.col)
  convert(0 --export-type=${type} ${type}/tango.col)
  file(GLOB written ${WORK_DIR}/${type}/tango.*)
  list(LENGTH written count)
  if(NOT count EQUAL 2)
    message(SEND_ERROR "--export-type=${type} wrote ${written}")
  endif()
  list(FILTER written EXCLUDE REGEX "tango\\.col$")
  convert(0 --export-filename=${type}/back.col ${written})
  expect_same(tango.col ${type}/back.col)
endforeach()

# The output's extension names the format; --export-type overrides it.
convert(0 --export-filename=vga.act gimp-style.gpl)
file(SIZE ${WORK_DIR}/vga.act size)
if(NOT size EQUAL 768)
  message(SEND_ERROR "vga.act has ${size} bytes")
endif()
convert(0 --export-type=riff --export-filename=vga.pal gimp-style.gpl)
file(READ ${WORK_DIR}/vga.pal head LIMIT 4)
if(NOT head STREQUAL "RIFF")
  message(SEND_ERROR "--export-type=riff wrote ${head}")
endif()

# A picture's colour table, with no display.
convert(0 --export-filename=picture.hex indexed.png)

# More than 256 colours: converted, with the warning on standard error.
convert(0 --export-filename=all.gpl mypaint-All_color_choice.gpl)
expect_error("В файле 896 цветов: взяты первые 256, остальные 640 отброшены")

# One bad input among good ones: the others are converted, the status says one failed, and the
# failed one writes nothing.
file(WRITE ${WORK_DIR}/broken.gpl "GIMP Palette\n1 2 3\n300 0 0\n")
convert(1 --export-type=hex riff.pal broken.gpl truecolour.png missing.gpl jasc-crlf.pal)
expect_error("broken.gpl: Строка 3: значение 300 больше 255\\.")
expect_error("truecolour.png: Изображение не индексированное")
expect_error("missing.gpl: файл не найден \\(File not found\\)")
foreach(made riff.hex jasc-crlf.hex)
  if(NOT EXISTS ${WORK_DIR}/${made})
    message(SEND_ERROR "${made} was not written")
  endif()
endforeach()
foreach(absent broken.hex truecolour.hex missing.hex)
  if(EXISTS ${WORK_DIR}/${absent})
    message(SEND_ERROR "${absent} was written for a failed input")
  endif()
endforeach()

# Usage errors.
convert(2 --export-type=gif riff.pal)
expect_error("неизвестный тип «gif»")
convert(2 --export-type=gpl)
convert(2 --export-filename=out.gpl riff.pal jasc-crlf.pal)
convert(2 --export-filename=out.xyz riff.pal)
convert(2 --export-type=gpl --no-such-option riff.pal)

# An export option given twice: refused rather than the last one winning.
convert(2 --export-filename=a.gpl --export-filename=b.gpl riff.pal)
expect_error("--export-filename указан дважды")
convert(2 --export-type=gpl --export-type=hex riff.pal)

# A batch is planned whole before anything is written: an output that is one of the inputs, or
# two inputs with one output, refuses the batch and writes nothing.
file(MAKE_DIRECTORY ${WORK_DIR}/batch)
file(COPY_FILE ${WORK_DIR}/riff.pal ${WORK_DIR}/batch/a.col)
file(COPY_FILE ${WORK_DIR}/gimp-style.gpl ${WORK_DIR}/batch/a.gpl)
file(SHA256 ${WORK_DIR}/batch/a.gpl before)
convert(2 --export-type=gpl batch/a.col batch/a.gpl)
expect_error("это входной файл")
file(SHA256 ${WORK_DIR}/batch/a.gpl after)
if(NOT before STREQUAL after)
  message(SEND_ERROR "a batch replaced its own input a.gpl")
endif()
file(COPY_FILE ${WORK_DIR}/gimp-style.gpl ${WORK_DIR}/batch/b.gpl)
file(COPY_FILE ${WORK_DIR}/jasc-crlf.pal ${WORK_DIR}/batch/b.pal)
convert(2 --export-type=col batch/b.gpl batch/b.pal)
expect_error("в один и тот же файл")
if(EXISTS ${WORK_DIR}/batch/b.col)
  message(SEND_ERROR "b.col was written by a refused batch")
endif()
# An output that is a link to the input is the input.
file(COPY_FILE ${WORK_DIR}/gimp-style.gpl ${WORK_DIR}/batch/in2.gpl)
file(CREATE_LINK in2.gpl ${WORK_DIR}/batch/in2.col SYMBOLIC)
file(SHA256 ${WORK_DIR}/batch/in2.gpl before)
convert(2 --export-type=col batch/in2.gpl)
file(SHA256 ${WORK_DIR}/batch/in2.gpl after)
if(NOT before STREQUAL after)
  message(SEND_ERROR "a conversion wrote through a link onto its own input")
endif()
convert(2 --export-filename=batch/a.gpl batch/a.gpl)

# Text saved as UTF-16 or UTF-32 is read as text, never as a .col's colours.
foreach(unicode utf16le.gpl utf16be.hex utf32le.pal)
  convert(0 --export-filename=${unicode}.hex ${unicode})
  file(READ ${WORK_DIR}/${unicode}.hex hex)
  if(NOT hex MATCHES "^081420\nc86430\n000000\n")
    message(SEND_ERROR "${unicode} read as ${hex}")
  endif()
endforeach()

# A failed write names the output, not the input.
convert(1 --export-filename=no-such-folder/out.gpl riff.pal)
expect_error("no-such-folder/out.gpl: файл не найден")

# A damaged .col is told as Open tells it (the same reader), in Russian, naming the file.
file(WRITE ${WORK_DIR}/odd.col "abc")
convert(1 --export-filename=odd.gpl odd.col)
expect_error("odd.col: файл обрывается посреди цвета \\(Read beyond end of file\\)")

# An output that cannot be replaced is refused and left as it was, never written in place: a
# writable file in a folder that lets no file be made beside it, on a full disk, converted by
# another user. Needs root (a file system of the check's own, and a switch to user nobody).
find_program(UNSHARE unshare)
find_program(SETPRIV setpriv)
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0" AND UNSHARE AND SETPRIV)
  file(MAKE_DIRECTORY ${WORK_DIR}/disk)
  set(script [=[
    disk=$1 palvix=$2 input=$3
    mount -t tmpfs -o size=8k palvix-check "$disk" || { echo "no mount"; exit 0; }
    mkdir "$disk/d" && cp "$input" "$disk/in.col" && printf 'ORIGINAL\n' >"$disk/d/out.gpl"
    chmod 755 "$disk" && chmod 644 "$disk/in.col" && chmod 666 "$disk/d/out.gpl"
    chown 65534 "$disk/d" "$disk/d/out.gpl" && chmod 555 "$disk/d"
    cat /dev/zero >"$disk/filler" 2>/dev/null
    status=0
    setpriv --reuid=65534 --regid=65534 --clear-groups \
      "$palvix" --export-filename="$disk/d/out.gpl" "$disk/in.col" || status=$?
    echo "status $status"
    cat "$disk/d/out.gpl"
  ]=])
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            ${UNSHARE} --mount --propagation private sh -c "${script}" sh ${WORK_DIR}/disk
            ${PALVIX} ${WORK_DIR}/tango.col
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0 OR out STREQUAL "no mount\n")
    message(STATUS "skipped the unreplaceable output: no file system of the check's own (${err})")
  elseif(NOT out STREQUAL "status 1\nORIGINAL\n")
    message(SEND_ERROR "an unreplaceable output was not refused and kept:\n${out}${err}")
  else()
    expect_error("out.gpl: нет доступа к файлу \\(File access denied\\)")
  endif()
endif()

# The converter keeps no recovery copies, nor anything else among the user's data.
if(EXISTS ${WORK_DIR}/data-home)
  file(GLOB_RECURSE kept LIST_DIRECTORIES true ${WORK_DIR}/data-home/*)
  message(SEND_ERROR "the converter wrote to the user's data folder: ${WORK_DIR}/data-home ${kept}")
endif()
