# Writes the header that names this build's release and commit, at every
# build, and touches it only when its text changes (so a build at the same
# commit recompiles nothing). The commit comes from DEDARU_COMMIT when a
# distributor gives one, else from git when the source folder is itself the top
# of a checkout (a tarball unpacked inside another repository is not), else it
# stays empty and the programs print the release alone.
#
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -DRELEASE=... [-DFIXED_COMMIT=...] [-DGIT=...] -P build_commit.cmake
set(commit "${FIXED_COMMIT}")
if(commit STREQUAL "" AND GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --show-toplevel
    OUTPUT_VARIABLE top RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  file(REAL_PATH "${SOURCE_DIR}" source_real)
  if(NOT failed AND top)
    file(REAL_PATH "${top}" top_real)
  endif()
  if(NOT failed AND top AND top_real STREQUAL source_real)
    execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
      OUTPUT_VARIABLE commit RESULT_VARIABLE failed OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(failed)
      set(commit "")
    else()
      # --no-optional-locks: asking must never take the index lock from a
      # commit being made while the build runs.
      execute_process(COMMAND "${GIT}" --no-optional-locks -C "${SOURCE_DIR}" diff --quiet HEAD --
        RESULT_VARIABLE changed OUTPUT_QUIET ERROR_QUIET)
      if(changed EQUAL 1)
        string(APPEND commit "-modified")
      endif()
    endif()
  endif()
endif()
# Only letters, digits and the few marks a commit name uses reach the header.
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" commit "${commit}")
string(REGEX REPLACE "[^A-Za-z0-9._+~-]" "" release "${RELEASE}")
set(text "// Written by cmake/build_commit.cmake at every build.\n#define DEDARU_RELEASE \"${release}\"\n#define DEDARU_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
