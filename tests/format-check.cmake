# The C++ sources follow .clang-format: each file of src, tools, tests and
# bench is checked with clang-format --dry-run --Werror; the files that differ
# are named, with the command that formats them.
#   cmake -DSOURCE_DIR=... -DCLANG_FORMAT=... -P format-check.cmake
if(NOT CLANG_FORMAT OR CLANG_FORMAT MATCHES "NOTFOUND$")
    message(FATAL_ERROR "clang-format is missing (Debian package clang-format; tools/install-packages installs it)")
endif()
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
     "${SOURCE_DIR}/src/*.cpp" "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/tools/*.cpp" "${SOURCE_DIR}/tools/*.h"
     "${SOURCE_DIR}/tests/*.cpp" "${SOURCE_DIR}/tests/*.h" "${SOURCE_DIR}/bench/*.cpp" "${SOURCE_DIR}/bench/*.h")
list(FILTER sources EXCLUDE REGEX "/node_modules/")
list(SORT sources)
set(differing "")
foreach(source IN LISTS sources)
    execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror "${source}"
                    WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
        list(APPEND differing "${source}")
    endif()
endforeach()
list(LENGTH sources checked)
if(differing)
    list(JOIN differing " " names)
    message(FATAL_ERROR "Not formatted as .clang-format asks: ${names}\nTo format them: clang-format -i ${names}")
endif()
message(STATUS "${checked} files formatted as .clang-format asks")
