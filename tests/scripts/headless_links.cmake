# The programs that run without a window (the simulator, the level compiler,
# the big-world generator, the network server once there is one) load no
# window, display or sound library: they run on a machine that has none. Each
# is checked with ldd, which follows the libraries they load in turn. The same
# file is the test's script (run with -P) and its registration (included by
# tests/).
if(CMAKE_SCRIPT_MODE_FILE)
  set(forbidden "libSDL2[^ ]*|libX[A-Za-z0-9]*\\.so|libxcb[^ ]*|libwayland[^ ]*|libxkbcommon[^ ]*|libdecor[^ ]*|libGL[^ ]*|libEGL[^ ]*|libgbm[^ ]*|libdrm[^ ]*|libpulse[^ ]*|libasound[^ ]*|libjack[^ ]*|libpipewire[^ ]*|libdbus[^ ]*")
  foreach(program ${PROGRAMS})
    execute_process(COMMAND ldd ${program} OUTPUT_VARIABLE libraries ERROR_VARIABLE problem RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "ldd could not read ${program}: ${problem}")
    endif()
    string(REGEX MATCHALL "${forbidden}" found "${libraries}")
    if(found)
      list(REMOVE_DUPLICATES found)
      message(FATAL_ERROR "${program} loads window, display or sound libraries: ${found}")
    endif()
    get_filename_component(name ${program} NAME)
    message(STATUS "${name}: no window, display or sound library")
  endforeach()
else()
  find_program(DEDARU_LDD ldd)
  set(headless_programs "")
  foreach(target dedaru-sim dedaru-levelc dedaru-bigworld dedaru-server)
    if(TARGET ${target})
      list(APPEND headless_programs $<TARGET_FILE:${target}>)
    endif()
  endforeach()
  if(DEDARU_LDD)
    add_test(NAME Build.HeadlessProgramsLinkNoWindowOrSoundLibrary
      COMMAND ${CMAKE_COMMAND} "-DPROGRAMS=${headless_programs}" -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
endif()
