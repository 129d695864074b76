# Fails when a file of the testing folder includes a header of one program: the
# folder serves the tests of both and depends on neither.
# Run as: cmake -DFOLDER=<the testing folder> -P includes_no_program.cmake
file(GLOB_RECURSE files ${FOLDER}/*.h ${FOLDER}/*.cpp)
set(found "")
foreach(file IN LISTS files)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](statistics|complaints)/")
  foreach(line IN LISTS includes)
    string(APPEND found "\n  ${file}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "The testing folder includes a program's header:${found}")
endif()
