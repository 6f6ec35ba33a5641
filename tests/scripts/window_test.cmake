# The game in a real X window under Xvfb: it opens, "Играть" resumes it, the
# close box ends it with status 0. Needs Xvfb, xdotool and ImageMagick.
find_package(X11 QUIET)
find_program(DEDARU_XVFB Xvfb)
find_program(DEDARU_XDOTOOL xdotool)
find_program(DEDARU_IMPORT import)
find_program(DEDARU_COMPARE compare)
if(X11_FOUND AND DEDARU_XVFB AND DEDARU_XDOTOOL AND DEDARU_IMPORT AND DEDARU_COMPARE)
  add_executable(dedaru-close-window ${CMAKE_CURRENT_LIST_DIR}/close_window.c)
  target_link_libraries(dedaru-close-window PRIVATE X11::X11)
  add_dependencies(dedaru_tests dedaru-close-window dedaru)
  add_test(NAME Window.PlayThenCloseUnderXvfb
    COMMAND ${CMAKE_CURRENT_LIST_DIR}/window_test.sh $<TARGET_FILE:dedaru> $<TARGET_FILE:dedaru-close-window>
            ${DEDARU_RUN_DIR} ${CMAKE_CURRENT_BINARY_DIR}/window_test)
  set_tests_properties(Window.PlayThenCloseUnderXvfb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
else()
  message(STATUS "Xvfb, xdotool, ImageMagick or Xlib missing: the real-window test is left out")
endif()
