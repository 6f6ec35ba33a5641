# Network matches of simulator processes over loopback (tests/scripts/net_match_test.sh):
# each case picks its own free port, waits with bounded timeouts and takes seconds.
if(TARGET dedaru-sim)
  foreach(case match relay desync refusals comeback standin chat server)
    add_test(NAME Network.${case}
      COMMAND ${CMAKE_CURRENT_LIST_DIR}/net_match_test.sh $<TARGET_FILE:dedaru-sim> ${DEDARU_RUN_DIR} ${case}
              $<TARGET_FILE:dedaru-net-probe> $<TARGET_FILE:dedaru-net-relay> $<TARGET_FILE:dedaru-server>
              $<TARGET_FILE:dedaru-loadgen>)
    set_tests_properties(Network.${case} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

# A misbehaving machine and a bad network, both of our own, for the tests above.
add_executable(dedaru-net-probe ${CMAKE_CURRENT_LIST_DIR}/../net/probe.cpp)
target_link_libraries(dedaru-net-probe PRIVATE dedaru_net)
add_executable(dedaru-net-relay ${CMAKE_CURRENT_LIST_DIR}/../net/relay.cpp)
