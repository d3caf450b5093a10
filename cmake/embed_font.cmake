# cmake -DINPUT=<font.jhf> -DOUTPUT=<file.cpp> -P embed_font.cmake
# Writes the font file's bytes as a NUL-ended character array, kEmbeddedFuturalJhf.
if(NOT EXISTS "${INPUT}")
  message(FATAL_ERROR "the Hershey font file ${INPUT} is missing: install hershey-fonts-data")
endif()
file(READ "${INPUT}" bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," bytes "${bytes}")
string(REGEX REPLACE "(([^,]*,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE "${OUTPUT}.tmp"
  "// Generated from ${INPUT} by embed_font.cmake; do not edit.\n"
  "namespace planetvis {\n"
  "extern const char kEmbeddedFuturalJhf[];\n"
  "const char kEmbeddedFuturalJhf[] = {\n    ${bytes}'\\0'};\n"
  "}  // namespace planetvis\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
