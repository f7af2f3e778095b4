# quenvale_add_game_test(<name>
#     LISTINGS <file>...     SM83 listings placed by the test (3FFE-3FFF is the sentinel's)
#     MANIFESTS <file>...    what to translate
#     SOURCES <file>...      the GoogleTest sources
#     [STANDINS <group>...]  the fixture's shared stand-ins: restarts (RST 00,
#                            10, 18, the far call, bit_mask_table), utilities
#                            (arithmetic, counters, fill and copy)
#     [SIZE <size>])         image size for sm83asm (default 32K)
# Assembles the listings with the fixture's sentinel, translates them at build
# time and builds a GoogleTest executable linked with quenvale_game_fixture.
# The listings include the game's shared_names.inc by that name.
# The sources include "<name>_image.h" for gbx_test_image(). <name>.testimage
# beside the image says how it is assembled and which binary tests it.
include_guard(GLOBAL)

add_library(quenvale_game_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/game_fixture.cpp)
target_link_libraries(quenvale_game_fixture PUBLIC quenvale_core GTest::gtest)
set(QUENVALE_GAME_FIXTURE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
# The game's shared names, for the game's listings and the tests' own.
get_filename_component(_game_dir ${CMAKE_CURRENT_LIST_DIR}/../../game ABSOLUTE)
file(GLOB _game_includes CONFIGURE_DEPENDS ${_game_dir}/*.inc)
set(QUENVALE_GAME_SOURCE_DIR ${_game_dir} CACHE INTERNAL "")
set(QUENVALE_GAME_INCLUDES ${_game_includes} CACHE INTERNAL "")

function(quenvale_add_game_test name)
  cmake_parse_arguments(G "" "SIZE" "LISTINGS;MANIFESTS;SOURCES;STANDINS" ${ARGN})
  if(NOT G_SIZE)
    set(G_SIZE 32K)
  endif()
  foreach(group ${G_STANDINS})
    if(NOT EXISTS ${QUENVALE_GAME_FIXTURE_DIR}/standin_${group}.asm)
      message(FATAL_ERROR "quenvale_add_game_test(${name}): no stand-in group '${group}'")
    endif()
    list(APPEND G_LISTINGS ${QUENVALE_GAME_FIXTURE_DIR}/standin_${group}.asm)
    list(APPEND G_MANIFESTS ${QUENVALE_GAME_FIXTURE_DIR}/standin_${group}.manifest)
  endforeach()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_image)
  set(rom ${dir}/${name}.gb)
  set(sym ${dir}/${name}.sym)
  list(TRANSFORM G_LISTINGS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  list(TRANSFORM G_MANIFESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  set(listings ${G_LISTINGS} ${QUENVALE_GAME_FIXTURE_DIR}/sentinel.asm)
  add_custom_command(OUTPUT ${rom} ${sym}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND sm83asm --size ${G_SIZE} -I ${QUENVALE_GAME_SOURCE_DIR} ${listings} -o ${rom} -m ${sym}
    DEPENDS ${listings} ${QUENVALE_GAME_INCLUDES} sm83asm
    COMMENT "Assembling ${name}"
    VERBATIM)
  sm83xlat_add_library(${name}_xlat IMAGE ${rom} PREFIX ${name}_ SHARDS 2 EMBED_IMAGE
    MANIFESTS ${G_MANIFESTS} ${QUENVALE_GAME_FIXTURE_DIR}/sentinel.manifest
    REFERENCE ${rom} SYMBOLS ${sym})
  file(WRITE ${dir}/${name}_image.h.new
    "// Generated: the translated image of the test ${name}.\n"
    "#pragma once\n#include \"${name}_xlat.h\"\n#include \"tests/game_fixture/game_fixture.h\"\n"
    "inline gbx::Image gbx_test_image() {\n"
    "    return gbx::test_image({&${name}_dispatch_table, ${name}_source_image, ${name}_source_image_size,\n"
    "                            ${name}_source_sha256});\n}\n")
  file(COPY_FILE ${dir}/${name}_image.h.new ${dir}/${name}_image.h ONLY_IF_DIFFERENT)
  # How the image is made and tested, for the mutation runner (tools/sm83mutate).
  list(JOIN listings "\nlisting " _listing_lines)
  file(GENERATE OUTPUT ${dir}/${name}.testimage CONTENT
    "name ${name}\nsize ${G_SIZE}\ninclude ${QUENVALE_GAME_SOURCE_DIR}\nlisting ${_listing_lines}\nimage ${rom}\ntest $<TARGET_FILE:${name}>\ngame ${QUENVALE_GAME_SOURCE_DIR}\nsource ${CMAKE_SOURCE_DIR}\n")
  quenvale_add_test(${name} ${G_SOURCES})
  target_include_directories(${name} PRIVATE ${dir})
  target_link_libraries(${name} PRIVATE quenvale_game_fixture ${name}_xlat)
endfunction()
