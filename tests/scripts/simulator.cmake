# The simulator tests (tests/sim_test.cpp) run the dedaru-sim program itself.
if(TARGET dedaru-sim)
  add_dependencies(dedaru_tests dedaru-sim)
endif()
