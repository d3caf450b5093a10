# cmake -DINPUT=<series_table.inc> -DOUTPUT=<series_packed.inc> -P pack_series.cmake
# Writes each planet's terms of the planets' series as one string of decimal text:
# the amplitudes, then the phases, then the frequencies, each number as the table writes
# it, so that reading it back gives the table's doubles to the last bit. The web page's
# module holds this text, which compresses better than the doubles.
file(READ "${INPUT}" table)
string(REGEX MATCHALL "constexpr Vsop87Term k[A-Za-z]+Terms\\[\\] = {[^;]*}" planets "${table}")
set(packed "// Generated from vsop87/series_table.inc by pack_series.cmake; do not edit.\n")
foreach(planet IN LISTS planets)
  string(REGEX MATCH "k([A-Za-z]+)Terms" name "${planet}")
  set(name "${CMAKE_MATCH_1}")
  # One "amplitude phase frequency" a term, the terms a list.
  string(REGEX MATCHALL "{[-0-9.e]+, [-0-9.e]+, [-0-9.e]+}" terms "${planet}")
  string(REGEX REPLACE "{([^,]+), ([^,]+), ([^}]+)}" "\\1 \\2 \\3" terms "${terms}")
  set(columns)
  foreach(column "\\1" "\\2" "\\3")
    string(REGEX REPLACE "([^ ;]+) ([^ ;]+) ([^ ;]+)" "${column}" values "${terms}")
    string(REPLACE ";" " " values "${values}")
    list(APPEND columns "${values}")
  endforeach()
  list(JOIN columns "\\n\"\n    \"" text)
  string(APPEND packed "constexpr char k${name}Packed[] =\n    \"${text}\";\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${packed}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
