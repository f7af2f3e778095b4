# quenvale_check_label_owners(<who> <listing>...): fails when a global label
# is defined by two of the listings, as when a test image would hold a
# stand-in and the routine it stands for. Also a script:
#   cmake -DLISTINGS=<a.asm;b.asm;...> -P game_owners.cmake
function(quenvale_check_label_owners who)
  foreach(asm ${ARGN})
    if(NOT EXISTS ${asm})
      continue() # generated at build time
    endif()
    file(STRINGS ${asm} lines REGEX "^[A-Za-z_][A-Za-z0-9_]*:")
    foreach(line ${lines})
      string(REGEX REPLACE ":.*" "" label "${line}")
      if(DEFINED _owner_${label})
        message(FATAL_ERROR "${who}: ${label} is defined by both ${_owner_${label}} and ${asm}")
      endif()
      set(_owner_${label} ${asm})
    endforeach()
  endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED LISTINGS)
  quenvale_check_label_owners("game_owners" ${LISTINGS})
endif()
