# sm83xlat_add_library(<target>
#     IMAGE <rom>                      the image to translate
#     MANIFESTS <file>... | DISCOVER   how to find the code
#     [REFERENCE <rom> SYMBOLS <map>]  the reference image, for code copied to RAM
#     [REFERENCE_BUILD]                the image is the reference image
#     [EMBED_IMAGE]                    link the image's bytes in (<prefix>source_image), read
#                                      from IMAGE by the compiler's assembler
#     [PREFIX <name>]                  of the public names (default Quenvale__USA__)
#     [SHARDS <n>] [CHUNK <n>]         body files; instructions per native function
#     [FOR_TESTS]                      compiled to build fast rather than run fast
#     [DEPENDS <target-or-file>...])
# Translates at build time into ${CMAKE_CURRENT_BINARY_DIR}/<target>/ and
# compiles the result into a static library that links quenvale_core. The
# public header is <target>/<target>.h on the library's include path.
include_guard(GLOBAL)

function(sm83xlat_add_library target)
  cmake_parse_arguments(X "DISCOVER;REFERENCE_BUILD;EMBED_IMAGE;FOR_TESTS" "IMAGE;REFERENCE;SYMBOLS;PREFIX;SHARDS;CHUNK" "MANIFESTS;DEPENDS" ${ARGN})
  if(NOT X_IMAGE)
    message(FATAL_ERROR "sm83xlat_add_library(${target}): IMAGE is required")
  endif()
  if(NOT X_PREFIX)
    set(X_PREFIX Quenvale__USA__)
  endif()
  if(NOT X_SHARDS)
    set(X_SHARDS 4)
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target})
  set(args --image ${X_IMAGE} --out ${dir} --name ${target} --prefix ${X_PREFIX} --shards ${X_SHARDS})
  set(deps ${X_IMAGE} ${X_DEPENDS} sm83xlat)
  if(X_DISCOVER)
    list(APPEND args --discover)
  endif()
  foreach(m ${X_MANIFESTS})
    list(APPEND args --manifest ${m})
    list(APPEND deps ${m})
  endforeach()
  if(X_REFERENCE)
    list(APPEND args --reference ${X_REFERENCE} --symbols ${X_SYMBOLS})
    list(APPEND deps ${X_REFERENCE} ${X_SYMBOLS})
  endif()
  if(X_REFERENCE_BUILD)
    list(APPEND args --reference-build)
  endif()
  if(X_EMBED_IMAGE)
    list(APPEND args --embed-image)
  endif()
  if(X_CHUNK)
    list(APPEND args --chunk ${X_CHUNK})
  endif()

  set(outputs ${dir}/${target}.h ${dir}/${target}_routines.h ${dir}/${target}_dispatch.cpp)
  math(EXPR last "${X_SHARDS} - 1")
  foreach(i RANGE ${last})
    if(i LESS 10)
      set(i 0${i})
    endif()
    list(APPEND outputs ${dir}/${target}_${i}.cpp)
  endforeach()
  if(X_EMBED_IMAGE)
    # The compiler's assembler reads the bytes from the image itself.
    list(APPEND outputs ${dir}/${target}_image.cpp)
    set_source_files_properties(${dir}/${target}_image.cpp PROPERTIES OBJECT_DEPENDS ${X_IMAGE})
  endif()

  add_custom_command(OUTPUT ${outputs}
    COMMAND sm83xlat ${args}
    DEPENDS ${deps}
    COMMENT "Translating ${target}"
    VERBATIM)
  add_library(${target} STATIC ${outputs})
  target_include_directories(${target} PUBLIC ${dir})
  target_link_libraries(${target} PUBLIC quenvale_core)
  # Generated code runs as fast at -O1 as at -O3 (each instruction is a few
  # stores and a call into the shared helpers), and compiles in half the time.
  # Test images are many and only checked, never timed: -Og compiles them in
  # less than half the time again.
  if(X_FOR_TESTS)
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-Og>)
  else()
    target_compile_options(${target} PRIVATE $<$<CONFIG:Release>:-O1>)
  endif()
endfunction()
