# The Windows build: one folder holding the programs, the Qt and MinGW runtime
# DLLs, the Qt plugins they load, Villes.mdb, the help and the magnetic model;
# an NSIS installer in French and a zip of the same folder:
#   cmake --workflow --preset windows
#     -> build/windows/Vistarel-<version>-win64.exe and Vistarel-<version>-win64.zip

# A windowed program: no console window behind it, entry point WinMain.
set_target_properties(vistarel PROPERTIES WIN32_EXECUTABLE ON)

# --- What the programs load at run time, beside them.
set(VISTAREL_QT_PREFIX "${QT6_INSTALL_PREFIX}")
if(NOT VISTAREL_QT_PREFIX)
    get_filename_component(VISTAREL_QT_PREFIX "${Qt6_DIR}/../../.." ABSOLUTE)
endif()
set(qt_dlls)
foreach(module Core Gui Widgets PrintSupport)
    list(APPEND qt_dlls "${VISTAREL_QT_PREFIX}/bin/Qt6${module}.dll")
endforeach()
install(FILES ${qt_dlls} DESTINATION .)
# The platform plugin, the native look (Windows Vista and later), and the
# picture readers of the resources (sky.jpg, vistarel.ico).
install(FILES "${VISTAREL_QT_PREFIX}/plugins/platforms/qwindows.dll" DESTINATION platforms)
install(FILES "${VISTAREL_QT_PREFIX}/plugins/styles/qwindowsvistastyle.dll" DESTINATION styles)
install(FILES "${VISTAREL_QT_PREFIX}/plugins/imageformats/qjpeg.dll"
              "${VISTAREL_QT_PREFIX}/plugins/imageformats/qico.dll" DESTINATION imageformats)
# GCC's C++ runtime and the POSIX threads library the compilers link against.
set(mingw_runtime)
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${path}")
        find_file(path_${dll} ${dll} PATHS /usr/${CMAKE_LIBRARY_ARCHITECTURE}/lib /usr/x86_64-w64-mingw32/lib
                  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
        set(path "${path_${dll}}")
    endif()
    list(APPEND mingw_runtime "${path}")
endforeach()
install(FILES ${mingw_runtime} DESTINATION .)
# Qt looks for its plugins beside the programs, whatever the folder.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/qt.conf DESTINATION .)
# What may be done with it all: Vistarel's licence and the data's sources,
# then the licences of the libraries shipped beside it.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/Licence.txt DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION . RENAME Copyright.txt)
install(DIRECTORY "${VISTAREL_MINGW_PREFIX}/share/licenses/" DESTINATION licences)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licences/gcc-mingw-w64)
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licences/mingw-w64)

# --- The installer and the zip.
set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Vistarel)
set(CPACK_PACKAGE_VENDOR ${VISTAREL_COMPANY})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME Vistarel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Vistarel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Vistarel)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Orientation d'une parabole de télévision par satellite")
# The licence page (UTF-8 with its byte-order mark, as NSIS reads it).
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/Licence.txt)
set(CPACK_STRIP_FILES ON)
set(CPACK_NSIS_PACKAGE_NAME Vistarel)
set(CPACK_NSIS_DISPLAY_NAME Vistarel)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/resources/vistarel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/resources/vistarel.ico)
set(CPACK_NSIS_INSTALLED_ICON_NAME vistarel.exe)
set(CPACK_NSIS_MUI_FINISHPAGE_RUN vistarel.exe)
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_UNINSTALL_NAME Desinstaller)
# The Start menu shortcut, with the icon of the program's own resources.
set(CPACK_PACKAGE_EXECUTABLES vistarel Vistarel)
if(VISTAREL_MAKER_URL MATCHES "^https?://")
    set(CPACK_NSIS_URL_INFO_ABOUT ${VISTAREL_MAKER_URL})
endif()

# CMake's own installer script, in French only, 64-bit and in Unicode (for the accents).
file(READ ${CMAKE_ROOT}/Modules/Internal/CPack/NSIS.template.in nsis_template)
# (Line by line: CMake's regular expressions run out of memory on one long repeat.)
string(REGEX REPLACE "\n[ \t]*!insertmacro MUI_LANGUAGE \"[A-Za-z]+\"[^\n]*" "" nsis_template "${nsis_template}")
string(REPLACE ";Languages\n" ";Languages\n  !insertmacro MUI_LANGUAGE \"French\"\n" nsis_template "${nsis_template}")
string(REPLACE "Uninstall.lnk" "Désinstaller Vistarel.lnk" nsis_template "${nsis_template}")
# The uninstaller leaves no empty vendor key behind (HKLM\Software\Nembra); one
# that still holds another program's key stays.
set(vendor_key "DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@")
string(REPLACE "  ${vendor_key}\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n"
       "  ${vendor_key}\\@CPACK_PACKAGE_INSTALL_REGISTRY_KEY@\"\n  ${vendor_key}\"\n"
       nsis_template "${nsis_template}")
string(FIND "${nsis_template}" "  ${vendor_key}\"\n" vendor_key_found)
if(vendor_key_found EQUAL -1)
    message(FATAL_ERROR "CMake's NSIS template no longer deletes the vendor's key as expected")
endif()
# A 64-bit installer (the program is one; and Wine without its 32-bit part
# runs it), in Unicode: after the first line, which follows the byte-order mark.
string(REPLACE "; CPack install script designed for a nmake build\n"
       "; CPack install script designed for a nmake build\nTarget amd64-unicode\n" nsis_template "${nsis_template}")
set(CPACK_MODULE_PATH ${CMAKE_BINARY_DIR}/packaging/nsis)
file(WRITE ${CPACK_MODULE_PATH}/NSIS.template.in "${nsis_template}")
include(CPack)
