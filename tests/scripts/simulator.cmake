# The simulator tests (tests/sim_test.cpp) run the dedaru-sim program itself
# and test its state dump directly.
if(TARGET dedaru-sim)
  add_dependencies(dedaru_tests dedaru-sim)
endif()
target_include_directories(dedaru_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/sim)
