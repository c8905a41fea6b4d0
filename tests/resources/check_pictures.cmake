# The picture modes of the command line, --make-palette and --remap, run with no display at all
# and a platform plug-in that would fail without one, so any GUI start shows as a failure.
# -DPALVIX=<program> -DPNG_INDICES=<palvix_png_indices> -DDATA=<tests/data>
# -DWORK_DIR=<scratch folder>
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(COPY ${DATA}/ DESTINATION ${WORK_DIR})

function(run expected_result)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
            ${PALVIX} ${ARGN}
    WORKING_DIRECTORY ${WORK_DIR} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL expected_result)
    message(SEND_ERROR "palvix ${ARGN} ended with ${result}, not ${expected_result}:\n${out}${err}")
  endif()
  if(expected_result EQUAL 0 AND NOT err STREQUAL "")
    message(SEND_ERROR "palvix ${ARGN} printed: ${err}")
  endif()
  set(err "${err}" PARENT_SCOPE)
endfunction()

function(expect_error pattern)
  if(NOT err MATCHES "${pattern}")
    message(SEND_ERROR "standard error lacks «${pattern}»:\n${err}")
  endif()
endfunction()

function(expect_text file expected)
  file(READ ${WORK_DIR}/${file} text)
  if(NOT text STREQUAL expected)
    message(SEND_ERROR "${file} holds:\n${text}\nnot:\n${expected}")
  endif()
endfunction()

function(expect_same a b)
  file(SHA256 ${WORK_DIR}/${a} ha)
  file(SHA256 ${WORK_DIR}/${b} hb)
  if(NOT ha STREQUAL hb)
    message(SEND_ERROR "${a} and ${b} differ")
  endif()
endfunction()

# What a written palette PNG holds, as palvix_png_indices prints it.
function(dump_png file variable)
  execute_process(COMMAND ${PNG_INDICES} ${WORK_DIR}/${file} RESULT_VARIABLE result
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "${file} cannot be read back: ${err}")
  endif()
  set(${variable} "${out}" PARENT_SCOPE)
endfunction()

# "rrggbb\n" lines of a .hex palette: the given colours, then black up to 256.
function(hex_palette variable)
  set(text "")
  set(count 0)
  foreach(colour ${ARGN})
    string(APPEND text "${colour}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  while(count LESS 256)
    string(APPEND text "000000\n")
    math(EXPR count "${count} + 1")
  endwhile()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# The table lines of a PNG of a .hex palette: "#aarrggbb" each, entry 0's alpha as given.
function(png_table variable alpha0)
  set(text "")
  set(index 0)
  foreach(colour ${ARGN})
    if(index EQUAL 0)
      string(APPEND text "#${alpha0}${colour}\n")
    else()
      string(APPEND text "#ff${colour}\n")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  while(index LESS 256)
    string(APPEND text "#ff000000\n")
    math(EXPR index "${index} + 1")
  endwhile()
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(red f80000)
set(green 00fc00)
set(blue 0000f8)
set(grey 808080)
set(cyan 00c8c8)
set(brown a05000)

# --- Exact cases ---

# A picture of four stored colours gives exactly those, most used first, and the rest black.
run(0 --make-palette --export-filename=four.hex four-colours.png)
hex_palette(expected ${red} ${green} ${blue} ${grey})
expect_text(four.hex "${expected}")

# Remapped to that palette it comes back exactly, with and without Floyd-Steinberg: pixel k of
# the picture's 64 (at (37 k) mod 64) is red for k < 28, green below 48, blue below 60, then grey.
foreach(k RANGE 63)
  math(EXPR at "(${k} * 37) % 64")
  if(k LESS 28)
    set(index 00)
  elseif(k LESS 48)
    set(index 01)
  elseif(k LESS 60)
    set(index 02)
  else()
    set(index 03)
  endif()
  set(pixel_${at} ${index})
endforeach()
set(rows "")
foreach(y RANGE 7)
  set(row "")
  foreach(x RANGE 7)
    math(EXPR at "${y} * 8 + ${x}")
    if(x GREATER 0)
      string(APPEND row " ")
    endif()
    string(APPEND row "${pixel_${at}}")
  endforeach()
  string(APPEND rows "${row}\n")
endforeach()
png_table(table ff ${red} ${green} ${blue} ${grey})
foreach(dither none fs)
  run(0 --remap=four.hex --dither=${dither} --export-filename=four-${dither}.png four-colours.png)
  dump_png(four-${dither}.png shown)
  if(NOT shown STREQUAL "depth 8 type 3\nsize 8x8\ntable 256\n${table}${rows}")
    message(SEND_ERROR "four-colours.png remapped with ${dither} reads back as:\n${shown}")
  endif()
  # No transparent pixel, so no transparency chunk.
  file(READ ${WORK_DIR}/four-${dither}.png bytes HEX)
  if(bytes MATCHES "74524e53")
    message(SEND_ERROR "four-${dither}.png marks entries transparent")
  endif()
endforeach()
# Without --dither no dithering.
run(0 --remap=four.hex --export-filename=four-default.png four-colours.png)
expect_same(four-none.png four-default.png)

# Two pictures make one palette together: their six colours, the most used first.
run(0 --make-palette --colors=6 --export-filename=six.hex four-colours.png two-colours.png)
hex_palette(expected ${red} ${green} ${blue} ${cyan} ${brown} ${grey})
expect_text(six.hex "${expected}")

# --colors=1: entry 0 gets a colour and every other entry is black; for a picture of one stored
# colour, that colour.
run(0 --make-palette --colors=1 --export-filename=one.hex four-colours.png)
file(STRINGS ${WORK_DIR}/one.hex lines)
list(LENGTH lines count)
list(GET lines 0 first)
list(SUBLIST lines 1 -1 rest)
list(REMOVE_DUPLICATES rest)
if(NOT count EQUAL 256 OR NOT rest STREQUAL "000000" OR first STREQUAL "000000")
  message(SEND_ERROR "--colors=1 gave ${lines}")
endif()
# With every entry below the count kept but one, that one is the picture's colour the kept ones
# do not serve; kept entries above the count serve as well, and the others there are black.
run(0 --make-palette --colors=4 --base=six.hex --keep=0-2,6-255 --export-filename=one-left.hex
      four-colours.png)
hex_palette(expected ${red} ${green} ${blue} ${grey})
expect_text(one-left.hex "${expected}")

# Kept entries take the base's stored colours byte for byte, below the count and above it, and
# serve the pictures: VGA's red (entry 9, kept above --colors=8) is not made again.
run(0 --export-filename=vga.col gimp-style.gpl)
run(0 --make-palette --colors=8 --base=gimp-style.gpl --keep=0,5-7,9,15 --export-filename=kept.col
      four-colours.png)
file(READ ${WORK_DIR}/vga.col vga HEX)
file(READ ${WORK_DIR}/kept.col kept HEX)
string(LENGTH "${kept}" length)
if(NOT length EQUAL 1024)
  message(SEND_ERROR "kept.col is not a palette file: ${kept}")
endif()
foreach(entry RANGE 255)
  math(EXPR at "${entry} * 4")
  string(SUBSTRING "${kept}" ${at} 4 got)
  string(SUBSTRING "${vga}" ${at} 4 base)
  # RGB565, little-endian: green 07e0, blue 001f, grey 8410; then black.
  set(want 0000)
  if(entry MATCHES "^(0|5|6|7|9|15)$")
    set(want ${base})
  elseif(entry EQUAL 1)
    set(want e007)
  elseif(entry EQUAL 2)
    set(want 1f00)
  elseif(entry EQUAL 3)
    set(want 1084)
  endif()
  if(NOT got STREQUAL want)
    message(SEND_ERROR "kept.col entry ${entry} is ${got}, not ${want}")
  endif()
endforeach()

# Transparent pixels (alpha below 128) take no part in the palette and remap to entry 0, which
# the PNG then marks transparent; a pixel of alpha 200 counts as opaque.
run(0 --make-palette --export-filename=sprite.hex alpha-sprite.png)
hex_palette(expected f88000 0040f8)
expect_text(sprite.hex "${expected}")
run(0 --remap=sprite.hex --export-filename=sprite.png alpha-sprite.png)
dump_png(sprite.png shown)
png_table(table 00 f88000 0040f8)
set(rows "00 00 00 00 00 00\n00 00 00 00 01 00\n00 00 00 00 01 00\n00 00 00 00 00 00\n")
if(NOT shown STREQUAL "depth 8 type 3\nsize 6x4\ntable 256\n${table}${rows}")
  message(SEND_ERROR "alpha-sprite.png remapped reads back as:\n${shown}")
endif()

# The same pictures give the same bytes every time.
foreach(round 1 2)
  run(0 --make-palette --export-filename=gradient-${round}.col gradient.png four-colours.png)
  foreach(dither none fs ordered)
    run(0 --remap=gradient-1.col --dither=${dither}
          --export-filename=gradient-${dither}-${round}.png gradient.png)
  endforeach()
endforeach()
expect_same(gradient-1.col gradient-2.col)
foreach(dither none fs ordered)
  expect_same(gradient-${dither}-1.png gradient-${dither}-2.png)
endforeach()
# The three ditherings differ from one another on a gradient.
foreach(pair "none;fs" "none;ordered" "fs;ordered")
  list(GET pair 0 a)
  list(GET pair 1 b)
  file(SHA256 ${WORK_DIR}/gradient-${a}-1.png ha)
  file(SHA256 ${WORK_DIR}/gradient-${b}-1.png hb)
  if(ha STREQUAL hb)
    message(SEND_ERROR "--dither=${a} and --dither=${b} wrote the same picture")
  endif()
endforeach()

# --- Bad inputs: each refused with its message and exit status, and nothing written ---

file(WRITE ${WORK_DIR}/notes.png "not a picture\n")
file(WRITE ${WORK_DIR}/odd.col "abc")

# Each row: the output that must not appear, the exit status, the message, then the arguments.
set(rows
  "bad.col|2|--keep: лишняя запятая в списке номеров «1,,2»|--make-palette --base=gimp-style.gpl --keep=1,,2 --export-filename=bad.col four-colours.png"
  "bad.col|2|--keep: номер «256» вне палитры|--make-palette --base=gimp-style.gpl --keep=0,256 --export-filename=bad.col four-colours.png"
  "bad.col|2|--keep: не номер элемента: «x»|--make-palette --base=gimp-style.gpl --keep=x --export-filename=bad.col four-colours.png"
  "bad.col|2|--keep без --base|--make-palette --keep=0-3 --export-filename=bad.col four-colours.png"
  "bad.col|2|--base без --keep|--make-palette --base=gimp-style.gpl --export-filename=bad.col four-colours.png"
  "bad.col|2|--colors: число цветов от 1 до 256, а не «0»|--make-palette --colors=0 --export-filename=bad.col four-colours.png"
  "bad.col|2|--colors: число цветов от 1 до 256, а не «257»|--make-palette --colors=257 --export-filename=bad.col four-colours.png"
  "bad.col|2|--colors: число цветов от 1 до 256, а не «x»|--make-palette --colors=x --export-filename=bad.col four-colours.png"
  "bad.col|2|не указано ни одного изображения|--make-palette --export-filename=bad.col"
  "bad.col|2|с --make-palette нужен --export-filename|--make-palette four-colours.png"
  "bad.xyz|2|по имени «bad.xyz» не понять формат|--make-palette --export-filename=bad.xyz four-colours.png"
  "bad.col|2|неизвестный тип «gif»|--make-palette --export-type=gif --export-filename=bad.col four-colours.png"
  "bad.col|1|missing.gpl: файл не найден|--make-palette --base=missing.gpl --keep=0 --export-filename=bad.col four-colours.png"
  "bad.col|1|odd.col: файл обрывается посреди цвета|--make-palette --base=odd.col --keep=0 --export-filename=bad.col four-colours.png"
  "bad.col|1|notes.png: Файл «notes.png» не является изображением|--make-palette --export-filename=bad.col four-colours.png notes.png"
  "bad.col|1|nothing.png: Файл «nothing.png» не найден|--make-palette --export-filename=bad.col four-colours.png nothing.png"
  "bad.col|1|cut-short.png: Изображение «cut-short.png» повреждено или обрезано|--make-palette --export-filename=bad.col cut-short.png"
  "bad.col|1|oversized.png: Изображение «oversized.png» слишком велико .20000 × 20000 точек.|--make-palette --export-filename=bad.col four-colours.png oversized.png"
  "bad.png|2|с --remap нужен --export-filename|--remap=four.hex four-colours.png"
  "bad.bmp|2|имя «bad.bmp» должно оканчиваться на .png|--remap=four.hex --export-filename=bad.bmp four-colours.png"
  "bad.png|2|--dither: none, fs или ordered, а не «diffuse»|--remap=four.hex --dither=diffuse --export-filename=bad.png four-colours.png"
  "bad.png|2|ровно одно изображение|--remap=four.hex --export-filename=bad.png four-colours.png two-colours.png"
  "bad.png|2|ровно одно изображение|--remap=four.hex --export-filename=bad.png"
  "bad.png|1|missing.gpl: файл не найден|--remap=missing.gpl --export-filename=bad.png four-colours.png"
  "bad.png|1|notes.png: Файл «notes.png» не является изображением|--remap=four.hex --export-filename=bad.png notes.png"
  "bad.png|1|cut-short.png: Изображение «cut-short.png» повреждено или обрезано|--remap=four.hex --export-filename=bad.png cut-short.png"
  "bad.png|1|oversized.png: Изображение «oversized.png» слишком велико .20000 × 20000 точек.|--remap=four.hex --export-filename=bad.png oversized.png"
  "bad.png|2|--make-palette и --remap - два разных действия|--make-palette --remap=four.hex --export-filename=bad.png four-colours.png"
  "bad.col|2|--dither действует только вместе с --remap|--make-palette --dither=fs --export-filename=bad.col four-colours.png"
  "bad.png|2|--colors действует только вместе с --make-palette|--remap=four.hex --colors=4 --export-filename=bad.png four-colours.png"
  "bad.png|2|--base действует только вместе с --make-palette|--remap=four.hex --base=six.hex --keep=0 --export-filename=bad.png four-colours.png"
  "bad.gpl|2|--colors действует только вместе с --make-palette|--colors=4 --export-filename=bad.gpl gimp-style.gpl"
  "bad.png|2|--export-type с ним не указывается|--remap=four.hex --export-type=hex --export-filename=bad.png four-colours.png"
  "bad.col|2|--preview открывает окно|--make-palette --preview four-colours.png --export-filename=bad.col two-colours.png"
  "bad.col|2|--colors указан дважды|--make-palette --colors=4 --colors=5 --export-filename=bad.col four-colours.png"
)
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 output)
  list(GET fields 1 status)
  list(GET fields 2 message)
  list(GET fields 3 arguments)
  separate_arguments(arguments UNIX_COMMAND "${arguments}")
  run(${status} ${arguments})
  expect_error("${message}")
  if(EXISTS ${WORK_DIR}/${output})
    message(SEND_ERROR "palvix ${arguments} wrote ${output}")
    file(REMOVE ${WORK_DIR}/${output})
  endif()
endforeach()

# An output that is one of the inputs is refused before anything is read, and the input stays.
file(SHA256 ${WORK_DIR}/six.hex before)
run(2 --make-palette --base=six.hex --keep=0 --export-filename=six.hex four-colours.png)
expect_error("это входной файл «six.hex»")
file(SHA256 ${WORK_DIR}/four-colours.png picture_before)
run(2 --remap=four.hex --export-filename=four-colours.png four-colours.png)
expect_error("это входной файл «four-colours.png»")
run(2 --make-palette --export-type=hex --export-filename=two-colours.png two-colours.png)
file(SHA256 ${WORK_DIR}/six.hex after)
file(SHA256 ${WORK_DIR}/four-colours.png picture_after)
if(NOT before STREQUAL after OR NOT picture_before STREQUAL picture_after)
  message(SEND_ERROR "a refused run replaced its own input")
endif()

# A failed write names the output, and leaves nothing behind.
run(1 --make-palette --export-filename=no-such-folder/out.col four-colours.png)
expect_error("no-such-folder/out.col: файл не найден")
run(1 --remap=four.hex --export-filename=no-such-folder/out.png four-colours.png)
expect_error("no-such-folder/out.png: Не удалось создать файл «out.png»")
if(EXISTS ${WORK_DIR}/no-such-folder)
  message(SEND_ERROR "a failed write made a folder")
endif()
