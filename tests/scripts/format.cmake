# Every source laid out by .clang-format (scripts/check-format.sh names the
# files that are not).
add_test(NAME Format.SourcesMatchClangFormat COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/check-format.sh ${CMAKE_SOURCE_DIR})
