cmake_minimum_required(VERSION 3.25)

# Checks that every include of the product's folders stays within the layers its library links,
# and that only platform/ (and the idle library) includes the system's own headers:
#   cmake -DSOURCE_DIR=<source tree> -P CheckLayers.cmake
# Each offending include is named with its file. The build itself refuses an include of a library
# that is not linked (cmake/LayerIncludes.cmake); this names every offence at once, and the system
# headers, which no include folder keeps out.

# Folder: the folders its files may include from (besides its own). A folder's win/ part counts
# as the folder.
set(logic_platform "")
set(logic_interaction "platform")
set(logic_protocol "platform;interaction")
set(logic_settings "platform;interaction;protocol")
set(logic_reports "platform;interaction;protocol;settings")
set(logic_editor "platform;interaction;protocol;settings")
set(logic_sheets "platform;interaction;protocol;settings;reports")
set(logic_idle "")
set(qt_layers "platform;platform/qt;interaction;interaction/qt;protocol;settings;resources;ui")
set(logic_platform/qt "platform")
set(logic_interaction/qt "platform;platform/qt;interaction")
set(logic_resources "")
set(logic_ui "platform;platform/qt;interaction;interaction/qt;resources")
set(logic_settings/qt "${qt_layers}")
set(logic_reports/qt "${qt_layers};reports")
set(logic_editor/qt "${qt_layers};editor")
set(logic_mainwindow "${qt_layers};reports;reports/qt;editor;editor/qt;settings/qt")
set(logic_app "${logic_mainwindow};mainwindow;idle;sheets")
set(logic_cli "platform;interaction;protocol;settings;reports;sheets;idle")
# zeltactl's modules: the profile and the charts over Qt, the idle watch.
set(logic_cli/qt "${logic_cli};platform/qt;reports/qt;cli")
set(logic_cli/idle "${logic_cli};cli")
# The system's own interfaces are called from these folders only.
set(system_folders platform platform/qt idle)
set(system_headers "<(csignal|(unistd|fcntl|signal|dlfcn|poll|pwd|spawn|io|windows|winsock2|shlobj|sys/[a-z_]+)\\.h)>")
set(folders platform interaction protocol settings reports editor sheets idle platform/qt interaction/qt
    resources ui settings/qt reports/qt editor/qt mainwindow app cli cli/qt cli/idle)

set(offences "")
foreach(folder ${folders})
    file(GLOB files RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp
         ${SOURCE_DIR}/${folder}/win/*.h ${SOURCE_DIR}/${folder}/win/*.cpp)
    foreach(file ${files})
        file(STRINGS ${SOURCE_DIR}/${file} lines REGEX "^[ \t]*#[ \t]*include")
        set(allowed ${logic_${folder}})
        list(APPEND allowed ${folder})
        if(NOT folder IN_LIST system_folders)
            file(STRINGS ${SOURCE_DIR}/${file} systemLines REGEX "^[ \t]*#[ \t]*include[ \t]*${system_headers}")
            foreach(line ${systemLines})
                string(STRIP "${line}" line)
                string(APPEND offences "  ${file}: ${line} (system calls belong in platform/)\n")
            endforeach()
        endif()
        foreach(line ${lines})
            if(NOT line MATCHES "\"([^\"]+)/[^/\"]+\"")
                continue()
            endif()
            set(target ${CMAKE_MATCH_1})
            string(REGEX REPLACE "/win$" "" target "${target}")
            if(NOT target IN_LIST allowed)
                string(STRIP "${line}" line)
                string(APPEND offences "  ${file}: ${line} (${folder} may include from: ${allowed})\n")
            endif()
        endforeach()
    endforeach()
endforeach()

if(offences)
    message(FATAL_ERROR "Includes against the layers:\n${offences}")
endif()
