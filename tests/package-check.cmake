# Builds the Debian package from a built tree, unpacks it with dpkg-deb into a
# scratch folder (nothing is installed on the machine) and uses it as a new
# user would: every file `cmake --install` installs is in the package, the
# unpacked calculator computes, and the unpacked program reaches its main window.
#   cmake -DCPACK=... -DBUILD_DIR=... -DSCRATCH=... -DVERSION=... -P package-check.cmake
cmake_minimum_required(VERSION 3.25)

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT status EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${status}):\n${out}")
    endif()
    set(out "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})

# The package, under its Debian name.
run(${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${SCRATCH}/cpack)
run(dpkg --print-architecture)
string(STRIP "${out}" architecture)
set(deb ${SCRATCH}/cpack/vistarel_${VERSION}_${architecture}.deb)
if(NOT EXISTS ${deb})
    file(GLOB made ${SCRATCH}/cpack/*.deb)
    message(FATAL_ERROR "no ${deb}; cpack made: ${made}")
endif()
set(root ${SCRATCH}/root)
run(dpkg-deb -x ${deb} ${root})

# Every installed file is in the package under /usr, the data byte for byte
# (the programs are stripped in the package).
set(reference ${SCRATCH}/reference)
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${reference})
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${reference} ${reference}/*)
if(installed STREQUAL "")
    message(FATAL_ERROR "cmake --install installed nothing")
endif()
foreach(file IN LISTS installed)
    set(packaged ${root}/usr/${file})
    if(NOT EXISTS ${packaged})
        message(FATAL_ERROR "installed but not in the package: ${file}")
    endif()
    if(NOT file MATCHES "^bin/")
        file(SHA256 ${reference}/${file} expected)
        file(SHA256 ${packaged} actual)
        if(NOT actual STREQUAL expected)
            message(FATAL_ERROR "differs in the package: ${file}")
        endif()
    endif()
endforeach()
foreach(file share/man/man1/vistarel.1.gz share/man/man1/vistarel-calc.1.gz
             share/bash-completion/completions/vistarel-calc share/doc/vistarel/copyright)
    if(NOT EXISTS ${root}/usr/${file})
        message(FATAL_ERROR "not in the package: ${file}")
    endif()
endforeach()

# The launcher starts the packaged program and names, by name, an icon that the
# package installs in the sizes menus and docks use, each picture of its size
# (a PNG's width and height are the 4-byte numbers at bytes 16 and 20).
set(launcher ${root}/usr/share/applications/fr.nembra.vistarel.desktop)
file(STRINGS ${launcher} keys REGEX "^(Icon|Exec)=")
set(icon "")
set(exec "")
foreach(key IN LISTS keys)
    if(key MATCHES "^Icon=(.*)$")
        set(icon "${CMAKE_MATCH_1}")
    elseif(key MATCHES "^Exec=([^ ]*)")
        set(exec "${CMAKE_MATCH_1}")
    endif()
endforeach()
if(NOT icon MATCHES "^[A-Za-z0-9._-]+$")
    message(FATAL_ERROR "the launcher names no icon by name: \"${icon}\"")
endif()
if(NOT exec STREQUAL "vistarel" OR NOT EXISTS ${root}/usr/bin/${exec})
    message(FATAL_ERROR "the launcher starts \"${exec}\", not the packaged vistarel")
endif()
foreach(size 16 22 24 32 48 64 128 256)
    set(picture ${root}/usr/share/icons/hicolor/${size}x${size}/apps/${icon}.png)
    if(NOT EXISTS ${picture})
        message(FATAL_ERROR "the launcher's icon ${icon} is not in the package at ${size}x${size}")
    endif()
    file(READ ${picture} header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 32 8 width)
    string(SUBSTRING "${header}" 40 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size OR NOT header MATCHES "^89504e47")
        message(FATAL_ERROR "the icon ${picture} is not a ${size}x${size} PNG (${width}x${height})")
    endif()
endforeach()

# The launcher and the software centre's entry as the desktop reads them: both
# valid by the desktop's own tools, and the keys users depend on as they stand.
run(desktop-file-validate ${launcher})
if(out MATCHES "error:|warning:")
    message(FATAL_ERROR "desktop-file-validate ${launcher}:\n${out}")
endif()
run(appstreamcli validate --no-net --no-color ${root}/usr/share/metainfo/fr.nembra.vistarel.metainfo.xml)
foreach(key IN ITEMS "Type=Application" "Terminal=false" "Name=Vistarel"
                     "GenericName=Réglage d'une parabole satellite")
    file(STRINGS ${launcher} found ENCODING UTF-8 REGEX "^${key}$")
    if(NOT found)
        message(FATAL_ERROR "the launcher lacks \"${key}\"")
    endif()
endforeach()
file(STRINGS ${launcher} comment ENCODING UTF-8 REGEX "^Comment=.*parabole.*France")
if(NOT comment)
    message(FATAL_ERROR "the launcher's comment does not say, in French, what the program is for")
endif()

# The unpacked calculator, with the period as decimal separator.
set(ENV{LC_ALL} C)
run(${root}/usr/bin/vistarel-calc 48.85 2.35 19.2)
if(NOT out MATCHES "Distance Terre-Satellite : 38467.78 Km\n" OR out MATCHES "absent")
    message(FATAL_ERROR "the unpacked vistarel-calc printed:\n${out}")
endif()

# The completion, as bash loads it, offers the calculator's options.
run(bash -c [=[source "$1" && COMP_WORDS=(vistarel-calc --d) COMP_CWORD=1 && _vistarel_calc && echo "${COMPREPLY[*]}"]=]
    completion ${root}/usr/share/bash-completion/completions/vistarel-calc)
if(NOT out STREQUAL "--date\n")
    message(FATAL_ERROR "the completion of \"--d\" gave: ${out}")
endif()

# The unpacked program reaches its main window.
include(${CMAKE_CURRENT_LIST_DIR}/main-window.cmake)
expect_main_window(${root}/usr/bin/vistarel ${SCRATCH}/vistarel.log)
message(STATUS "${deb}: complete; its calculator and program run")
