# The sound tests encode their own Ogg files; libvorbisenc is only needed for that.
pkg_check_modules(VORBISENC QUIET IMPORTED_TARGET vorbisenc)
if(VORBISENC_FOUND)
  target_link_libraries(dedaru_tests PRIVATE PkgConfig::VORBISENC)
  target_compile_definitions(dedaru_tests PRIVATE DEDARU_HAVE_VORBISENC=1)
endif()
