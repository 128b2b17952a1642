# Installs the build into a fresh prefix, then runs the installed program
# headless until its main window is up: it must find its database beside it,
# under share/vistarel, and reach the main window.
#   cmake -DBUILD_DIR=... -DPREFIX=... -P install-check.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file bin/vistarel bin/vistarel-calc share/vistarel/Villes.mdb share/vistarel/help/vistarel.html
             share/applications/fr.nembra.vistarel.desktop share/metainfo/fr.nembra.vistarel.metainfo.xml
             share/icons/hicolor/48x48/apps/fr.nembra.vistarel.png share/icons/hicolor/256x256/apps/fr.nembra.vistarel.png)
    if(NOT EXISTS ${PREFIX}/${file})
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{QT_LOGGING_RULES} "vistarel.windows.debug=true")
# The program runs until its main window is up (or it ends, or 30 s pass),
# then is stopped: the check lasts as long as the start-up, no longer.
set(log ${PREFIX}/vistarel.log)
execute_process(
    COMMAND sh -c [[
        "$0" >"$1" 2>&1 & pid=$!
        waited=0
        while ! grep -q "shown Form1" "$1" && kill -0 $pid 2>/dev/null && [ $waited -lt 300 ]; do
            sleep 0.1; waited=$((waited + 1))
        done
        kill $pid 2>/dev/null; wait $pid 2>/dev/null; true]] ${PREFIX}/bin/vistarel ${log}
    TIMEOUT 60)
file(READ ${log} out)
if(NOT out MATCHES "shown Form1")
    message(FATAL_ERROR "the installed program did not reach its main window:\n${out}")
endif()
message(STATUS "installed program reached its main window")
