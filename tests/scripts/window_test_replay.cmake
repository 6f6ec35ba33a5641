# A match played in the real window under Xvfb (xdotool driving it) is
# recorded, then replayed headless and in the window: equal final states, and
# the window replay's pictures equal the simulator's. Needs what the window
# test needs (window_test.cmake builds the close helper).
if(TARGET dedaru-close-window AND TARGET dedaru-sim)
  add_test(NAME Window.RecordedMatchReplaysExactly
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_replay_test.sh $<TARGET_FILE:dedaru> $<TARGET_FILE:dedaru-sim>
            $<TARGET_FILE:dedaru-close-window> ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window_replay_test)
  set_tests_properties(Window.RecordedMatchReplaysExactly PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
