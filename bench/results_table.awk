# The table scripts/bench prints, from Google Benchmark's CSV output (--benchmark_format=csv with
# repetitions, so that each benchmark has a "_median" row). A program of its own rather than a
# quoted string in the script, where one apostrophe in a comment ended the quote.
#
#   awk -v syscalls=TEXT -f results_table.awk core.csv window.csv batch.csv limits.csv \
#       [prefix="xcb " xcb.csv]
#
# An assignment prefix=... before a file names its benchmarks "PREFIX name" (the window's run on
# an X server). Exits with status 1, after the table, naming every row it could not fill.

BEGIN { FS = "," }

# CSV columns: name, iterations, real_time, cpu_time, time_unit, ..., then the counters, which
# each file's header names.
{ gsub(/"/, "") }
$1 == "name" { peakColumn = 0; for (i = 1; i <= NF; i++) if ($i == "PeakMiB") peakColumn = i }
$1 !~ /_median$/ { next }
{
  name = $1
  sub(/_median$/, "", name)
  sub(/^BM_/, "", name)
  wall[prefix Key(name)] = Microseconds($3, $5)
  cpu[prefix Key(name)] = Microseconds($4, $5)
  if (peakColumn) peakMiB[prefix Key(name)] = $peakColumn
  if (prefix != "") xcb = 1
}

# Google Benchmark appends the run's options to a name ("ConvertBatch/iterations:1",
# "/repeats:10", "/real_time"); arguments ("/256") stay part of it.
function Key(name,   parts, count, i, key) {
  count = split(name, parts, "/")
  key = parts[1]
  for (i = 2; i <= count; i++)
    if (parts[i] !~ /^[a-z_]+(:.*)?$/) key = key "/" parts[i]
  return key
}

function Microseconds(value, unit) {
  return unit == "ns" ? value / 1000 : unit == "ms" ? value * 1000 : unit == "s" ? value * 1e6 : value
}

# A benchmark whose median is there and took time; anything else leaves its row unfilled.
function Measured(name) {
  if ((name in cpu) && cpu[name] > 0 && wall[name] > 0) return 1
  if (!((name) in reported)) { missing = missing separator name; separator = ", "; reported[name] = 1 }
  return 0
}

function Row(label, name, target) {
  if (Measured(name))
    printf "| %-40s | %10.1f | %10.1f | %-26s |\n", label, wall[name], cpu[name], target
  else
    printf "| %-40s | %10s | %10s | %-26s |\n", label, "missing", "missing", target
}

# "" when either is not measured: the ratio of nothing is no figure.
function Ratio(name, floor, format,   measured) {
  measured = Measured(name)
  return Measured(floor) && measured ? sprintf(format, cpu[name] / cpu[floor]) : ""
}

# The window targets: an action to idle against one full repaint of the same window, both
# measured in this run (CPU time, which other processes on the machine disturb least).
function AgainstRepaint(name, floor) { return Ratio(name, floor, "%.2fx repaint (<= 1.5x)") }

# How many times faster than the floor.
function Faster(name, floor) {
  return Measured(name) && Measured(floor) ? sprintf("%.1fx faster than plain", cpu[floor] / cpu[name]) : ""
}

END {
  # AdjustByte sweeps all 256 bases x 201 percentages per iteration.
  pairs = 256 * 201
  printf "| %-40s | %10s | %10s | %-26s |\n", "Median", "wall us", "CPU us", "target / ratio"
  printf "|%s|%s|%s|%s|\n", "------------------------------------------", "------------", "------------", "----------------------------"
  # Both asked, so that each missing one is named.
  exactMeasured = Measured("AdjustByte_Exact"); plainMeasured = Measured("AdjustByte_PlainDouble")
  if (exactMeasured && plainMeasured) {
    exact = cpu["AdjustByte_Exact"]; plain = cpu["AdjustByte_PlainDouble"]
    printf "| %-40s | %10.4f | %10.4f | %-26s |\n", "AdjustByte exact, one call", wall["AdjustByte_Exact"] / pairs, exact / pairs, sprintf("%.2fx plain (<= 2x)", exact / plain)
    printf "| %-40s | %10.4f | %10.4f | %-26s |\n", "AdjustByte plain double, one call", wall["AdjustByte_PlainDouble"] / pairs, plain / pairs, "floor"
  } else {
    printf "| %-40s | %10s | %10s | %-26s |\n", "AdjustByte exact and plain double", "missing", "missing", ""
  }
  Row("AdjustChannel, 256 marked", "AdjustChannel_256Marked", "")
  # A colour-vision view of a 1920x1080 picture against the plain formula on the same pixels.
  Row("Colour-vision view, 1920x1080 palette", "ColourVision_FilterPalette", Faster("ColourVision_FilterPalette", "ColourVision_PlainFormula"))
  Row("Same view, a new colour every pixel", "ColourVision_FilterRandom", Faster("ColourVision_FilterRandom", "ColourVision_PlainFormula"))
  Row("Plain formula, two powers a channel", "ColourVision_PlainFormula", "floor")
  Row("ReadPaletteFile, 512 bytes", "ReadPaletteFile", "")
  Row("WritePaletteFile, 512 bytes (fsync)", "WritePaletteFile", "")
  Row("RedrawPalette (handler)", "RedrawPalette", "")
  Row("CheckListBox1ClickCheck, 256 marked", "CheckListBox1ClickCheck_All256", "")
  Row("Full repaint, all marked, panel up", "FullRepaint_Marked", "floor of the spin press")
  Row("Spin press to idle, 256 marked", "SpinPress", AgainstRepaint("SpinPress", "FullRepaint_Marked"))
  Row("Full repaint, a palette shown", "FullRepaint_Opened", "floor of the Open")
  Row("Open to idle", "OpenFile", AgainstRepaint("OpenFile", "FullRepaint_Opened"))
  Row("Click on a swatch to idle", "Image1Click", "")
  Row("Undo or redo to idle", "UndoRedo", Ratio("UndoRedo", "OpenFile", "%.2fx Open (<= 1.2x)"))
  # The targets of the picture preview are ratios to floors measured in the same run.
  Row("Spin press to idle, 1920x1080 preview 1x", "SpinPressWithPreview", Ratio("SpinPressWithPreview", "SpinPress", "%.2fx no preview (<= 2x)"))
  Row("QImage loads the 1920x1080 PNG", "SheetQImageLoad", "floor")
  Row("Open it in a preview, to idle", "OpenPreview", Ratio("OpenPreview", "SheetQImageLoad", "%.2fx QImage (<= 1.5x)"))
  # A true-colour picture in the preview, for each dithering: the press, and the wall time from a
  # press to the picture remapped to the new palette and shown.
  split("no dithering,Floyd-Steinberg,ordered", ditherings, ",")
  for (d = 0; d < 3; d++) {
    name = "SpinPressWithTrueColourPreview/" d
    Row("Spin press, true-colour preview 1x, " ditherings[d + 1], name, Ratio(name, "SpinPress", "%.2fx no preview (<= 2x)"))
    Row("Press to the picture caught up, " ditherings[d + 1], "TrueColourCatchUp/" d, "")
  }
  # Recovery copies: the same press and "Применить" with the window's copies on and off.
  Row("Spin press + Apply, recovery off", "SpinPressApply_RecoveryOff", "floor")
  Row("Spin press + Apply, recovery on", "SpinPressApply_RecoveryOn", Ratio("SpinPressApply_RecoveryOn", "SpinPressApply_RecoveryOff", "%.2fx off (<= 1.1x)"))
  if (xcb) {
    Row("Full repaint, all marked, under Xvfb", "xcb FullRepaint_Marked", "floor")
    Row("Spin press to idle, under Xvfb", "xcb SpinPress", AgainstRepaint("xcb SpinPress", "xcb FullRepaint_Marked"))
    Row("Full repaint, a palette shown, Xvfb", "xcb FullRepaint_Opened", "floor")
    Row("Open to idle, under Xvfb", "xcb OpenFile", AgainstRepaint("xcb OpenFile", "xcb FullRepaint_Opened"))
    Row("Undo or redo to idle, under Xvfb", "xcb UndoRedo", Ratio("xcb UndoRedo", "xcb OpenFile", "%.2fx Open (<= 1.2x)"))
    Row("Spin press, preview 1x, under Xvfb", "xcb SpinPressWithPreview", Ratio("xcb SpinPressWithPreview", "xcb SpinPress", "%.2fx no preview (<= 2x)"))
  }
  # One iteration is the batch of 1000 files.
  convertMeasured = Measured("ConvertBatch"); floorMeasured = Measured("ReadWriteBatch")
  if (convertMeasured && floorMeasured) {
    bw = wall["ConvertBatch"] / 1000; bc = cpu["ConvertBatch"] / 1000
    fw = wall["ReadWriteBatch"] / 1000; fc = cpu["ReadWriteBatch"] / 1000
    printf "| %-40s | %10.1f | %10.1f | %-26s |\n", "Convert .gpl to .col, per file of 1000", bw, bc, sprintf("%.2fx wall, %.2fx CPU", bw / fw, bc / fc)
    printf "| %-40s | %10.1f | %10.1f | %-26s |\n", "Read + write .col, per file of 1000", fw, fc, "floor (<= 2x)"
  } else {
    printf "| %-40s | %10s | %10s | %-26s |\n", "Convert .gpl to .col, per file of 1000", "missing", "missing", ""
  }
  # The largest inputs the import takes, each shape of 4 MiB: the slowest and the most memory.
  worst = ""
  for (name in cpu)
    if (name ~ /^ImportWorstCase\// && (worst == "" || wall[name] > wall[worst])) worst = name
  if (worst == "") worst = "ImportWorstCase"
  most = 0
  for (name in peakMiB)
    if (name ~ /^ImportWorstCase\// && peakMiB[name] > most) most = peakMiB[name]
  Row("Slowest 4 MiB import (of every shape)", worst, sprintf("<= 300000 us, %.1f MiB (<= 40)", most))
  printf "\nSystem calls per ReadPaletteFile: %s\n", syscalls
  if (missing != "") {
    printf "results_table: no median for %s\n", missing > "/dev/stderr"
    exit 1
  }
}
