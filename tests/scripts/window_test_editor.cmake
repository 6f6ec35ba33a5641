# The level editor in a real X window under Xvfb: it opens the default level,
# a click places a block, Ctrl+S saves it, the close box ends it with status 0.
# Uses the game's window-test tools (window_test.cmake).
if(TARGET dedaru-close-window)
  add_dependencies(dedaru_tests dedaru-editor)
  add_test(NAME Window.EditorPlaceSaveCloseUnderXvfb
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/editor_window_test.sh $<TARGET_FILE:dedaru-editor>
            $<TARGET_FILE:dedaru-close-window> ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/editor_window_test)
  set_tests_properties(Window.EditorPlaceSaveCloseUnderXvfb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
endif()
