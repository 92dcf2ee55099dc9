#!/usr/bin/env bash
# Writes a stand-in for the whole flight deck, for measuring the host, to OUT (stdout without
# it): a panel.cfg
# with 134 gauge placements, laid out in the windows of the shipped turbofan panel with one
# more window for the gauges only the turbojet panel has. A line naming a gauge the module
# does not have yet (src/frame/gauge_list.h) names one it has instead, taken in turn, with
# the parameter string the shipped panels give that one. Every window is open, so every
# placement is updated every frame.
#   bench/stand_in_panel.sh [OUT]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if [[ $# -gt 1 ]]; then
  echo "usage: $0 [OUT]" >&2
  exit 2
fi
if [[ $# -eq 1 ]]; then
  bash "$0" >"$1.partial"
  mv "$1.partial" "$1"
  exit 0
fi

awk '
  FNR == 1 { file++ }
  # The gauges the module has, in Linkage order, each once.
  file == 1 {
    if (match($0, /^GAUGE\(gauge_[A-Za-z0-9_]+\)/)) {
      name = substr($0, 13, RLENGTH - 13)
      if (!(name in present)) { present[name] = 1; if (name != "FLOOD_SW") stand_ins[++stand_in_count] = name }
    }
    next
  }
  # Every gauge line of both panels: its name, and the first parameter string given to it.
  /^gauge[0-9]+=flightdeck!/ {
    split($0, fields, ",")
    name = substr(fields[1], index(fields[1], "!") + 1)
    if (file == 2) on_turbofan[name] = 1
    if (!(name in parameter)) parameter[name] = parameter_of($0)
    if (file == 3 && !(name in on_turbofan) && !(name in extra_seen)) { extra_seen[name] = 1; extras[++extra_count] = name }
  }
  file == 2 { turbofan[++turbofan_lines] = $0 }

  # What follows the fifth comma, the parameter string, without its surrounding blanks.
  function parameter_of(line, rest, k, comma) {
    rest = line
    for (k = 0; k < 5; ++k) {
      comma = index(rest, ",")
      if (comma == 0) return ""
      rest = substr(rest, comma + 1)
    }
    gsub(/^ +| +$/, "", rest)
    return rest
  }
  function stand_in(name) {
    if (name in present) return name
    return stand_ins[(next_stand_in++ % stand_in_count) + 1]
  }
  # A placement of the gauge, or of its stand-in when the module lacks it, with the parameter
  # string the shipped panels give the gauge placed.
  function place(key, name, box) {
    name = stand_in(name)
    line = key "=flightdeck!" name ", " box
    if (parameter[name] != "") line = line ", " parameter[name]
    return line
  }
  function box_of(line, fields, n, box, k) {
    n = split(line, fields, ",")
    box = fields[2]
    for (k = 3; k <= n && k <= 5; ++k) box = box "," fields[k]
    sub(/^ +/, "", box)
    sub(/[ ,]+$/, "", box)
    return box
  }

  END {
    if (stand_in_count == 0) { print "stand_in_panel: no gauges in the module list" > "/dev/stderr"; exit 2 }
    print "// A stand-in for the whole flight deck, made by bench/stand_in_panel.sh: 134 gauge"
    print "// placements in the windows of the turbofan panel and one window for the gauges only the"
    print "// turbojet panel has; gauges the module does not have yet are stood in for by ones it has."
    print ""
    started = 0
    for (i = 1; i <= turbofan_lines; ++i) {
      line = turbofan[i]
      if (!started && line !~ /^\[/) continue
      started = 1
      if (line ~ /^\/\//) continue
      if (line ~ /^visible=/) line = "visible=1"
      if (line ~ /^gauge[0-9]+=flightdeck!/) {
        key = substr(line, 1, index(line, "=") - 1)
        name = substr(line, index(line, "!") + 1)
        name = substr(name, 1, index(name, ",") - 1)
        if (!(name in present)) line = place(key, name, box_of(line))
      }
      print line
      if (line ~ /^Window06=/) print "Window07=Turbojet Gauges"
    }
    print ""
    print "[Window07]"
    print "size_mm=900,300"
    print "position=4"
    print "visible=1"
    print "ident=TURBOJET_GAUGES"
    for (k = 0; k < extra_count; ++k)
      print place(sprintf("gauge%02d", k), extras[k + 1], sprintf("%d, %d, 90, 90", 10 + (k % 9) * 100, 10 + int(k / 9) * 110))
  }
' "$root/src/frame/gauge_list.h" "$root/aircraft/turbofan/panel/panel.cfg" "$root/aircraft/turbojet/panel/panel.cfg"
