# Makes one simulated spectrum for the tests: writes PARAMS.DAT (the
# parameter lines given, joined with CR LF) and INTENS.DAT into WORK_DIR, runs
# the simulator there with no keyboard and copies SPECTRA/<NAME> to OUTPUT.
#   cmake -DSIMULATE=... -DINTENSITIES=... -DWORK_DIR=... -DNAME=... -DPARAMS="a;b;..." -DOUTPUT=... -P run_simulate.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/SPECTRA)
string(REPLACE ";" "\r\n" params_text "${NAME};${PARAMS}")
file(WRITE ${WORK_DIR}/PARAMS.DAT "${params_text}\r\n")
file(COPY ${INTENSITIES} DESTINATION ${WORK_DIR})
set(ENV{KORLAN_CLOCK} "2026-12-27 14:00:00")
execute_process(COMMAND ${SIMULATE} WORKING_DIRECTORY ${WORK_DIR} INPUT_FILE /dev/null
                OUTPUT_QUIET RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT EXISTS ${WORK_DIR}/SPECTRA/${NAME})
  message(FATAL_ERROR "simulate did not write ${NAME} (status ${status})")
endif()
file(COPY_FILE ${WORK_DIR}/SPECTRA/${NAME} ${OUTPUT})
