# Runs differential.py with python3 when the machine has it, and otherwise says
# so in the words CTest takes for a skip.
#   cmake -DDRIVER=<pointing_cases> -DCITIES=<cities.csv> -P differential.cmake
find_program(PYTHON3 python3)
if(NOT PYTHON3)
    message("python3 absent: differential test skipped")
    return()
endif()
execute_process(COMMAND ${PYTHON3} ${CMAKE_CURRENT_LIST_DIR}/differential.py ${DRIVER} ${CITIES}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "the calculation and its Python re-implementation disagree (status ${status})")
endif()
