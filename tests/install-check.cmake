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
include(${CMAKE_CURRENT_LIST_DIR}/main-window.cmake)
expect_main_window(${PREFIX}/bin/vistarel ${PREFIX}/vistarel.log)
message(STATUS "installed program reached its main window")

# Its database gone, the installed calculator names where it looked for it:
# share/vistarel, not the folder of the program.
file(REMOVE ${PREFIX}/share/vistarel/Villes.mdb)
execute_process(COMMAND ${PREFIX}/bin/vistarel-calc --ville brest 19.2 RESULT_VARIABLE status
                ERROR_VARIABLE said OUTPUT_QUIET)
string(FIND "${said}" "« ${PREFIX}/share/vistarel/Villes.mdb » : le fichier est introuvable" at)
if(NOT status EQUAL 7 OR at EQUAL -1)
    message(FATAL_ERROR "the missing database, installed: status ${status}, said: ${said}")
endif()
message(STATUS "installed calculator names the missing database where it looked")
