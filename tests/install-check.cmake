# Installs the build into a fresh prefix, then runs the installed program
# headless for a while: it must find its database beside it, under
# share/vistarel, and reach the main window.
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
execute_process(COMMAND ${PREFIX}/bin/vistarel TIMEOUT 14 OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT out MATCHES "loaded Form1" OR out MATCHES "unloaded \"Form1\"")
    message(FATAL_ERROR "the installed program did not reach its main window:\n${out}")
endif()
message(STATUS "installed program reached its main window")
