# Runs PROGRAM headless until it first looks for input, snapping its screen
# into WORK, then has make_icon cut the SIDE square at X,Y into icons.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/config)
file(WRITE ${WORK}/script.txt "snap ${WORK}/screen.png\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env MARBLEON_BACKEND=headless MARBLEON_SCRIPT=${WORK}/script.txt
          XDG_CONFIG_HOME=${WORK}/config ${PROGRAM}
  WORKING_DIRECTORY ${WORK}
  INPUT_FILE /dev/null
  OUTPUT_QUIET ERROR_QUIET
  TIMEOUT 60)
if(NOT EXISTS ${WORK}/screen.png)
  message(FATAL_ERROR "${PROGRAM} showed no first screen")
endif()
execute_process(COMMAND ${MAKE_ICON} ${WORK}/screen.png ${X} ${Y} ${SIDE} ${ICON_DIR} ${NAME}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_icon failed for ${PROGRAM}")
endif()
