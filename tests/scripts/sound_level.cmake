# The level compiler's and the sound generator's tests: the compiler's library
# is linked in, and both tool binaries are run by path.
target_link_libraries(dedaru_tests PRIVATE dedaru_levelc_core)
target_compile_definitions(dedaru_tests PRIVATE
  DEDARU_LEVELC="$<TARGET_FILE:dedaru-levelc>" DEDARU_SOUNDGEN="$<TARGET_FILE:dedaru-soundgen>")
add_dependencies(dedaru_tests dedaru-levelc dedaru-soundgen)
