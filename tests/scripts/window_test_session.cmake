# A new player's whole way in the real window under Xvfb: the setup panel, a
# level and three computer sides chosen with keys, the match to its results,
# "Ещё раз", and the close box. Needs what the window test needs.
if(TARGET dedaru-close-window)
  add_test(NAME Window.SetupMatchResultsAndRematch
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_session_test.sh $<TARGET_FILE:dedaru> $<TARGET_FILE:dedaru-close-window>
            ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window_session_test)
  set_tests_properties(Window.SetupMatchResultsAndRematch PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
