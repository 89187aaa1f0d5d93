# Renders one tune's MIDI file into the game's looping Ogg Vorbis music.
#   cmake -DFLUIDSYNTH=<fluidsynth> -DSOUNDFONT=<font.sf2> -DRENDER=<musicrender>
#         -DIN=<tune.mid> -DOUT=<tune.ogg> -P render.cmake
# fluidsynth plays the tune once, faster than real time, into raw float samples at the
# game's 44.1 kHz; it goes on until every voice has died away, so the tail that rings
# past the loop point is there for musicrender to fold onto the start. The gain of 1.2
# is the level the game's tunes were written for.
set(raw "${OUT}.f32")
execute_process(
  COMMAND "${FLUIDSYNTH}" -n -i -q -r 44100 -g 1.2 -T raw -O float -E little -F "${raw}" "${SOUNDFONT}" "${IN}"
  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${raw}")
  file(REMOVE "${raw}")
  message(FATAL_ERROR "${IN}: fluidsynth could not render the tune:\n${out}${err}")
endif()
execute_process(COMMAND "${RENDER}" "${IN}" "${raw}" "${OUT}" RESULT_VARIABLE rc ERROR_VARIABLE err)
file(REMOVE "${raw}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${err}")
endif()
