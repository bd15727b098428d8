# Run at build time (cmake -P): writes OUTPUT with the source tree's commit, touching it only
# when the commit changed, so a rebuild recompiles one file at most.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
  OUTPUT_VARIABLE commit
  OUTPUT_STRIP_TRAILING_WHITESPACE
  ERROR_QUIET
  RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit "unknown")
endif()
set(text "// Written at build time by cmake/WriteBuildCommit.cmake.\nnamespace app {\nextern const char kBuildCommit[];\nconst char kBuildCommit[] = \"${commit}\";\n}  // namespace app\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" previous)
endif()
if(NOT previous STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
