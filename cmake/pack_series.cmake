# cmake -DINPUT=<series_table.inc> -DOUTPUT=<series_packed.inc> -P pack_series.cmake
# Writes each planet's terms of the planets' series packed for the web page's module,
# which then downloads less than the doubles: the amplitudes and the frequencies as one
# string of decimal text, each number as the table writes it; the phases, which the table
# gives to 11 decimals from 0 to 2 pi, as whole numbers of 1e-11 rad in 5 bytes each
# (least significant first). Read back, the text and the whole numbers divided by 1e11
# give the table's doubles to the last bit.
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
  list(GET columns 0 amplitudes)
  list(GET columns 1 phases)
  list(GET columns 2 frequencies)
  string(REPLACE " " ";" phases "${phases}")
  string(APPEND packed "constexpr char k${name}Packed[] =\n    \"${amplitudes}\\n\"\n"
         "    \"${frequencies}\";\n")
  set(bytes)
  foreach(phase IN LISTS phases)
    if(NOT phase MATCHES "^([0-9])(\\.([0-9]*))?$")
      message(FATAL_ERROR "the phase ${phase} is not from 0 to 9.99999999999")
    endif()
    set(whole "${CMAKE_MATCH_1}${CMAKE_MATCH_3}00000000000")
    if(CMAKE_MATCH_3 MATCHES "^.{12}")
      message(FATAL_ERROR "the phase ${phase} has more than 11 decimals")
    endif()
    string(SUBSTRING "${whole}" 0 12 whole)
    # Without its leading zeros (math() would read it as octal).
    string(REGEX MATCH "[1-9][0-9]*$" whole "${whole}")
    if(whole STREQUAL "")
      set(whole 0)
    endif()
    foreach(shift 0 8 16 24 32)
      math(EXPR byte "(${whole} >> ${shift}) & 255")
      string(APPEND bytes "${byte},")
    endforeach()
  endforeach()
  string(REGEX REPLACE "(([^,]*,){20})" "\\1\n    " bytes "${bytes}")
  string(APPEND packed "constexpr unsigned char k${name}Phases[] = {\n    ${bytes}};\n")
endforeach()
file(WRITE "${OUTPUT}.tmp" "${packed}")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
