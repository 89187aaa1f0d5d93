# Builds TARGET, which must fail with an error naming each of MUST_NAME (separated by |), so that a
# failure of another kind (a broken include path, a missing file) cannot pass for the one expected.
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(rc EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, though it must not")
endif()
string(REPLACE "|" ";" names "${MUST_NAME}")
foreach(name IN LISTS names)
  string(FIND "${out}${err}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${TARGET} failed, but not on ${name}:\n${out}${err}")
  endif()
endforeach()
message(STATUS "${TARGET} refused as it should be")
