# Two game windows in a network match over loopback, each on its own Xvfb
# display: the setup lists the joiner, the host's and the joiner's pictures of
# a pass are equal, and so are their end states and recordings. Needs what the
# window test needs (window_test.cmake) and the simulator.
if(TARGET dedaru-close-window AND TARGET dedaru-sim)
  add_test(NAME Window.NetworkMatchOfTwoWindows
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_net_test.sh $<TARGET_FILE:dedaru> $<TARGET_FILE:dedaru-sim>
            ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window_net_test)
  set_tests_properties(Window.NetworkMatchOfTwoWindows PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()

# A game window joins a room of dedaru-server (--room), waits on its waiting
# panel, and watches the room's match of three simulator players to its end,
# in their end state.
if(TARGET dedaru-close-window AND TARGET dedaru-sim AND TARGET dedaru-server)
  add_test(NAME Window.ServerRoomWatched
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_server_test.sh $<TARGET_FILE:dedaru> $<TARGET_FILE:dedaru-sim>
            $<TARGET_FILE:dedaru-server> ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window_server_test)
  set_tests_properties(Window.ServerRoomWatched PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
