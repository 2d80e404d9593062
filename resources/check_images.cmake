# Draws the pictures anew into OUT and compares them with those in SRC.
#   cmake -DPYTHON=... -DSRC=<resources dir> -DOUT=<scratch dir> -P check_images.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PYTHON} ${SRC}/make_images.py ${OUT} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "make_images.py failed: ${rc}")
endif()
foreach(name vellux.ico panel.bmp logo.bmp install.bmp vellux.png)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SRC}/${name} ${OUT}/${name} RESULT_VARIABLE diff)
  if(NOT diff EQUAL 0)
    message(FATAL_ERROR "${name} differs from what make_images.py draws; run it again")
  endif()
endforeach()
