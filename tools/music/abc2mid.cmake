# Converts one ABC tune to MIDI and aligns its end to a bar line.
#   cmake -DABC2MIDI=<abc2midi> -DALIGN=<midialign> -DIN=<tune.abc> -DOUT=<tune.mid> -P abc2mid.cmake
# Any warning or error from abc2midi fails the build: in a looping tune an uneven
# voice or a bad bar is a fault, not a detail.
get_filename_component(name "${IN}" NAME)
set(raw "${OUT}.raw")
execute_process(
  COMMAND "${ABC2MIDI}" "${IN}" -o "${raw}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
set(log "${out}${err}")
string(REGEX MATCHALL "[^\n]*(Warning|Error|error)[^\n]*" problems "${log}")
if(NOT rc EQUAL 0 OR problems OR NOT EXISTS "${raw}")
  file(REMOVE "${raw}")
  if(problems)
    list(REMOVE_DUPLICATES problems)
    string(REPLACE ";" "\n" report "${problems}")
  else()
    set(report "${log}")
  endif()
  message(FATAL_ERROR "${IN}: abc2midi could not convert the tune cleanly (line-char positions refer to this file):\n${report}")
endif()
set(aligned "${OUT}.aligned")
execute_process(COMMAND "${ALIGN}" "${raw}" "${aligned}" RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE "${raw}")
if(NOT rc EQUAL 0)
  file(REMOVE "${aligned}")
  message(FATAL_ERROR "${IN}: ${err}")
endif()
# An unchanged tune keeps its file untouched, so it is not rendered again.
file(COPY_FILE "${aligned}" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${aligned}")
