# quenvale_add_game_image(<image>
#     [GAME <group>...]           the game's listings of these groups (game/bankNN/<group>.asm and
#                                 its manifest)
#     [STANDINS <group>...]       the fixture's stand-ins of these groups (standins/bankNN/<group>.asm);
#                                 a group whose game listing exists takes that listing instead
#     [KEEP_STANDINS <group>...]  stand-in groups the scenarios need even where the listing exists
#                                 (also over GAME, so shared group lists can be named whole)
#     [LISTINGS <file>...]        the test's own code and data (3FFE-3FFF is the sentinel's)
#     [MANIFESTS <file>...]       what of them to translate
#     [SIZE <size>]               image size for sm83asm (default 32K)
#     [SHARDS <n>])               generated source files to compile (default 2)
# Assembles one test image with the fixture's sentinel and translates it at
# build time into the library <image>_xlat, with the header <image>_image.h
# for gbx_test_image() and the image's labels. A label defined by two of the
# listings (a stand-in and the routine it stands for) is refused here. The
# global labels of the stand-ins and of the test's own listings are the ones
# gbx::Machine records calls of. The listings include the game's
# shared_names.inc by that name.
#
# quenvale_add_game_test(<name> (IMAGE <image> | <arguments of quenvale_add_game_image>)
#     SOURCES <file>...)
# A GoogleTest executable over one test image; without IMAGE it gets an
# image of its own, named after it. Several executables may share an image.
# <name>.testimage in the test's build directory says how the image is
# assembled and which binary tests it (for the mutation runner,
# tools/sm83mutate).
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/game_owners.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/game_groups.cmake)

add_library(quenvale_game_fixture STATIC ${CMAKE_CURRENT_LIST_DIR}/game_fixture.cpp)
target_link_libraries(quenvale_game_fixture PUBLIC quenvale_core GTest::gtest)
set(QUENVALE_GAME_FIXTURE_DIR ${CMAKE_CURRENT_LIST_DIR} CACHE INTERNAL "")
# The game's shared names, for the game's listings and the tests' own, and
# the blocks that listings include.
get_filename_component(_game_dir ${CMAKE_CURRENT_LIST_DIR}/../../game ABSOLUTE)
file(GLOB _game_includes CONFIGURE_DEPENDS ${_game_dir}/*.inc ${_game_dir}/names/*.inc ${_game_dir}/bank*/*.inc)
set(QUENVALE_GAME_SOURCE_DIR ${_game_dir} CACHE INTERNAL "")
set(QUENVALE_GAME_INCLUDES ${_game_includes} CACHE INTERNAL "")

# The listing of `group` under `root`/bank*/ (empty when there is none).
function(_quenvale_find_group out root group)
  file(GLOB found ${root}/bank*/${group}.asm)
  list(LENGTH found n)
  if(n GREATER 1)
    message(FATAL_ERROR "group '${group}' has a listing in more than one bank: ${found}")
  endif()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Appends a group's listing and, when it has one, its manifest.
macro(_quenvale_take_group asm)
  list(APPEND _listings ${asm})
  string(REGEX REPLACE "\\.asm$" ".manifest" _manifest ${asm})
  if(EXISTS ${_manifest})
    list(APPEND _manifests ${_manifest})
  endif()
endmacro()

function(quenvale_add_game_image image)
  cmake_parse_arguments(G "" "SIZE;SHARDS" "GAME;STANDINS;KEEP_STANDINS;LISTINGS;MANIFESTS" ${ARGN})
  if(G_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quenvale_add_game_image(${image}): unknown arguments ${G_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT G_SIZE)
    set(G_SIZE 32K)
  endif()
  if(NOT G_SHARDS)
    set(G_SHARDS 2)
  endif()
  set(_listings)
  set(_manifests)
  set(_watched)
  foreach(group ${G_GAME})
    if(group IN_LIST G_KEEP_STANDINS)
      continue()
    endif()
    _quenvale_find_group(asm ${QUENVALE_GAME_SOURCE_DIR} ${group})
    if(NOT asm)
      message(FATAL_ERROR "quenvale_add_game_image(${image}): the game has no listing '${group}'")
    endif()
    _quenvale_take_group(${asm})
  endforeach()
  set(groups ${G_STANDINS} ${G_KEEP_STANDINS})
  list(REMOVE_DUPLICATES groups)
  foreach(group ${groups})
    _quenvale_find_group(real ${QUENVALE_GAME_SOURCE_DIR} ${group})
    if(real AND NOT group IN_LIST G_KEEP_STANDINS)
      _quenvale_take_group(${real})
      continue()
    endif()
    _quenvale_find_group(asm ${QUENVALE_GAME_FIXTURE_DIR}/standins ${group})
    if(NOT asm)
      message(FATAL_ERROR "quenvale_add_game_image(${image}): no stand-in group '${group}'")
    endif()
    _quenvale_take_group(${asm})
    list(APPEND _watched ${asm})
  endforeach()
  list(TRANSFORM G_LISTINGS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  list(TRANSFORM G_MANIFESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ REGEX "^[^/]")
  list(APPEND _listings ${G_LISTINGS} ${QUENVALE_GAME_FIXTURE_DIR}/sentinel.asm)
  list(APPEND _manifests ${G_MANIFESTS} ${QUENVALE_GAME_FIXTURE_DIR}/sentinel.manifest)
  list(APPEND _watched ${G_LISTINGS})
  # A group named twice (GAME and STANDINS, once its listing exists) is taken once.
  list(REMOVE_DUPLICATES _listings)
  list(REMOVE_DUPLICATES _manifests)

  # One owner per label: a stand-in never meets the routine it stands for.
  quenvale_check_label_owners("quenvale_add_game_image(${image})" ${_listings})
  foreach(asm ${_listings})
    if(EXISTS ${asm})
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${asm})
    endif()
  endforeach()

  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${image}_image)
  set(rom ${dir}/${image}.gb)
  set(sym ${dir}/${image}.sym)
  set(labels ${dir}/${image}_labels.cpp)
  file(MAKE_DIRECTORY ${dir})
  string(REPLACE ";" "\n" watched_text "${_watched}")
  file(WRITE ${dir}/watched.txt.new "${watched_text}\n")
  file(COPY_FILE ${dir}/watched.txt.new ${dir}/watched.txt ONLY_IF_DIFFERENT)
  # An image of game code keeps the game's rooms: stand-ins in the room of the
  # routine they stand for, the test's own code where no routine of the game is.
  # Names the image's listings call but no listing of it holds take their
  # address from the same list.
  set(room)
  set(names_line)
  if(G_GAME OR G_STANDINS OR G_KEEP_STANDINS)
    set(room --room ${QUENVALE_GAME_SOURCE_DIR}/addresses.tsv --names ${QUENVALE_GAME_SOURCE_DIR}/addresses.tsv)
    set(names_line "names ${QUENVALE_GAME_SOURCE_DIR}/addresses.tsv\n")
  endif()
  add_custom_command(OUTPUT ${rom} ${sym} ${labels}
    COMMAND sm83asm --size ${G_SIZE} ${room} -I ${QUENVALE_GAME_SOURCE_DIR} ${_listings} -o ${rom} -m ${sym}
    COMMAND ${CMAKE_COMMAND} -DSYMBOLS=${sym} -DWATCHED=${dir}/watched.txt -DPREFIX=${image}_ -DOUT=${labels}
            -P ${QUENVALE_GAME_FIXTURE_DIR}/game_labels.cmake
    DEPENDS ${_listings} ${QUENVALE_GAME_INCLUDES} ${dir}/watched.txt ${QUENVALE_GAME_FIXTURE_DIR}/game_labels.cmake
            ${QUENVALE_GAME_SOURCE_DIR}/addresses.tsv sm83asm
    COMMENT "Assembling ${image}"
    VERBATIM)
  sm83xlat_add_library(${image}_xlat IMAGE ${rom} PREFIX ${image}_ SHARDS ${G_SHARDS} EMBED_IMAGE
    MANIFESTS ${_manifests} REFERENCE ${rom} SYMBOLS ${sym})
  target_sources(${image}_xlat PRIVATE ${labels})
  target_include_directories(${image}_xlat PUBLIC ${dir})
  file(WRITE ${dir}/${image}_image.h.new
    "// Generated: the translated image of the test ${image}.\n"
    "#pragma once\n#include \"${image}_xlat.h\"\n#include \"tests/game_fixture/game_fixture.h\"\n"
    "extern const gbx::Label ${image}_labels[];\nextern const size_t ${image}_label_count;\n"
    "inline gbx::Image gbx_test_image() {\n"
    "    return gbx::test_image({&${image}_dispatch_table, ${image}_source_image, ${image}_source_image_size,\n"
    "                            ${image}_labels, ${image}_label_count, ${image}_source_sha256});\n}\n")
  file(COPY_FILE ${dir}/${image}_image.h.new ${dir}/${image}_image.h ONLY_IF_DIFFERENT)
  list(JOIN _listings "\nlisting " _listing_lines)
  set_property(GLOBAL PROPERTY QUENVALE_IMAGE_${image}
    "size ${G_SIZE}\ninclude ${QUENVALE_GAME_SOURCE_DIR}\n${names_line}listing ${_listing_lines}\nimage ${rom}\n")
  set_property(GLOBAL PROPERTY QUENVALE_IMAGE_DIR_${image} ${dir})
endfunction()

function(quenvale_add_game_test name)
  cmake_parse_arguments(T "" "IMAGE" "SOURCES" ${ARGN})
  if(NOT T_IMAGE)
    set(T_IMAGE ${name})
    quenvale_add_game_image(${name} ${T_UNPARSED_ARGUMENTS})
  elseif(T_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "quenvale_add_game_test(${name}): IMAGE ${T_IMAGE} takes no image arguments")
  endif()
  quenvale_add_test(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE quenvale_game_fixture ${T_IMAGE}_xlat)
  # How the image is made and which binary tests it, for the mutation runner,
  # in the test's own build directory (so the runner can be pointed at it);
  # for an image that a directory configured later makes, once it is made.
  get_property(known GLOBAL PROPERTY QUENVALE_IMAGE_${T_IMAGE} SET)
  if(known)
    _quenvale_write_testimage(${name} ${T_IMAGE} ${CMAKE_CURRENT_BINARY_DIR})
  else()
    # (a deferred call's arguments are read when it runs: the names go in now)
    cmake_language(EVAL CODE
      "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL _quenvale_write_testimage [[${name}]] [[${T_IMAGE}]] [[${CMAKE_CURRENT_BINARY_DIR}]])")
  endif()
endfunction()

function(_quenvale_write_testimage name image dir)
  get_property(made GLOBAL PROPERTY QUENVALE_IMAGE_${image})
  get_property(known GLOBAL PROPERTY QUENVALE_IMAGE_DIR_${image} SET)
  if(NOT known)
    message(FATAL_ERROR "quenvale_add_game_test(${name}): no image ${image}")
  endif()
  file(GENERATE OUTPUT ${dir}/${name}.testimage CONTENT
    "name ${name}\n${made}test $<TARGET_FILE:${name}>\ngame ${QUENVALE_GAME_SOURCE_DIR}\nsource ${CMAKE_SOURCE_DIR}\n")
endfunction()
