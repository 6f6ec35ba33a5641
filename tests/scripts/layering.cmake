# The include layering of src/ and the SDL boundary (docs/layering.md), held
# by a plain script over the #include lines.
add_test(NAME Layering.IncludesFollowTheFolderOrder
  COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/check-includes.sh ${CMAKE_SOURCE_DIR})
