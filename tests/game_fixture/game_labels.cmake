# cmake -DSYMBOLS=<image.sym> -DWATCHED=<list file> -DPREFIX=<prefix> -DOUT=<file.cpp> -P game_labels.cmake
# Writes every label of a test image's symbol map as a C++ table; the global
# labels of the listings named in WATCHED (one path a line) are marked as
# the ones whose calls gbx::Machine records.
file(STRINGS ${WATCHED} files)
set(watched)
foreach(asm ${files})
  if(asm STREQUAL "")
    continue()
  endif()
  file(STRINGS ${asm} lines REGEX "^[A-Za-z_][A-Za-z0-9_]*:")
  foreach(line ${lines})
    string(REGEX REPLACE ":.*" "" label "${line}")
    set(_watched_${label} 1)
  endforeach()
endforeach()

file(STRINGS ${SYMBOLS} symbols)
set(rows "")
set(count 0)
foreach(line ${symbols})
  if(NOT line MATCHES "^([0-9A-Fa-f]+):([0-9A-Fa-f]+) ([^ ]+)( ([0-9A-Fa-f]+))?$")
    continue()
  endif()
  set(bank ${CMAKE_MATCH_1})
  set(address ${CMAKE_MATCH_2})
  set(name ${CMAKE_MATCH_3})
  set(size ${CMAKE_MATCH_5})
  if(size STREQUAL "")
    set(size 0)
  endif()
  set(watch false)
  if(DEFINED _watched_${name})
    set(watch true)
  endif()
  string(APPEND rows "    {0x${bank}, 0x${address}, 0x${size}, \"${name}\", ${watch}},\n")
  math(EXPR count "${count} + 1")
endforeach()

file(WRITE ${OUT}
  "// Generated from ${SYMBOLS}: the labels of the test image.\n"
  "#include <cstddef>\n\n#include \"tests/game_fixture/game_labels.h\"\n\n"
  "extern const gbx::Label ${PREFIX}labels[];\nextern const size_t ${PREFIX}label_count;\n"
  "const gbx::Label ${PREFIX}labels[] = {\n${rows}    {0, 0, 0, nullptr, false},\n};\n"
  "const size_t ${PREFIX}label_count = ${count};\n")
