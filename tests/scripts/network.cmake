# Network matches of simulator processes over loopback (tests/scripts/net_match_test.sh):
# each case picks its own free port, waits with bounded timeouts and takes seconds.
if(TARGET dedaru-sim)
  foreach(case match)
    add_test(NAME Network.${case}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/net_match_test.sh $<TARGET_FILE:dedaru-sim> ${DEDARU_RUN_DIR} ${case})
    set_tests_properties(Network.${case} PROPERTIES TIMEOUT 120)
  endforeach()
endif()
