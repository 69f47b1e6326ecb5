# The Windows package, made by the target windows-package into package/ of the build folder:
#   Zelta-<version>-setup.exe   the per-user installer (NSIS, Zelta.nsi)
#   Zelta-<version>-win64.zip   the same files in one folder Zelta, for those who do not install
# Both come from one staged folder, package/Zelta: the program Zelta.exe when it is built,
# zeltactl.exe, ZeltaIdleUI.dll, the help page with its pictures and the shipped Zelta.conf.
# The target is not part of the default build, which stays quick: compressing the program takes a
# while. The test below builds it first.
set(ZELTA_PROGRAM_FILES_X86 "ProgramFiles(x86)")
find_program(ZELTA_MAKENSIS makensis HINTS "$ENV{${ZELTA_PROGRAM_FILES_X86}}/NSIS" "$ENV{ProgramFiles}/NSIS")

set(packageDir ${CMAKE_BINARY_DIR}/package)
set(packageFiles
    $<TARGET_FILE:zeltactl>
    $<TARGET_FILE:ZeltaIdleUI>
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Zelta.html
    ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Zelta-help
    ${CMAKE_SOURCE_DIR}/packaging/Zelta.conf)
# The help page's own target copies it into bin/; its sources say when it changed.
set(packageDepends zeltactl ZeltaIdleUI zelta_help ${ZELTA_HELP_PAGE} ${ZELTA_HELP_PICTURES}
    ${CMAKE_SOURCE_DIR}/packaging/Zelta.conf ${CMAKE_CURRENT_LIST_DIR}/StagePackage.cmake)
set(stageOptions)
if(TARGET Zelta)
    list(PREPEND packageFiles $<TARGET_FILE:Zelta>)
    list(APPEND packageDepends Zelta)
    # With Qt's shared libraries (the hosted Windows runner's Qt) the package takes them, and the
    # compiler's run-time libraries, along.
    get_target_property(qtType Qt6::Core TYPE)
    if(qtType STREQUAL "SHARED_LIBRARY")
        find_program(ZELTA_WINDEPLOYQT windeployqt HINTS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS} REQUIRED)
        list(APPEND stageOptions -DWINDEPLOYQT=${ZELTA_WINDEPLOYQT})
        get_filename_component(compilerDir ${CMAKE_CXX_COMPILER} DIRECTORY)
        foreach(dll libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
            if(EXISTS ${compilerDir}/${dll})
                list(APPEND packageFiles ${compilerDir}/${dll})
            endif()
        endforeach()
    endif()
endif()

set(stageLists ${packageDir}/files.nsh)
add_custom_command(
    OUTPUT ${stageLists}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${packageDir}/Zelta "-DFILES=$<JOIN:${packageFiles},|>"
            -DNSH=${stageLists} ${stageOptions} -P ${CMAKE_CURRENT_LIST_DIR}/StagePackage.cmake
    DEPENDS ${packageDepends}
    COMMENT "Staging the Windows package"
    VERBATIM)

set(zip ${packageDir}/Zelta-${PROJECT_VERSION}-win64.zip)
add_custom_command(
    OUTPUT ${zip}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${zip}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${zip} --format=zip Zelta
    WORKING_DIRECTORY ${packageDir}
    DEPENDS ${stageLists}
    COMMENT "Packing ${zip}"
    VERBATIM)
set(packageOutputs ${zip})

if(ZELTA_MAKENSIS)
    set(setup ${packageDir}/Zelta-${PROJECT_VERSION}-setup.exe)
    add_custom_command(
        OUTPUT ${setup}
        COMMAND ${ZELTA_MAKENSIS} -V2 -WX -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DOUTFILE=${setup}
                -DICON=${CMAKE_CURRENT_LIST_DIR}/Zelta.ico -DSTAGE_NSH=${stageLists}
                ${CMAKE_CURRENT_LIST_DIR}/Zelta.nsi
        DEPENDS ${stageLists} ${CMAKE_CURRENT_LIST_DIR}/Zelta.nsi ${CMAKE_CURRENT_LIST_DIR}/Zelta.ico
        COMMENT "Making the installer ${setup}"
        VERBATIM)
    list(APPEND packageOutputs ${setup})
else()
    message(STATUS "makensis not found: windows-package makes only the zip")
endif()
add_custom_target(windows-package DEPENDS ${packageOutputs})

# The package's tests are shell scripts for the cross build on Linux; the installer's runs in Wine.
if(ZELTA_TESTS AND CMAKE_HOST_UNIX)
    set(here ${CMAKE_SOURCE_DIR}/tests/packaging/windows)
    add_test(NAME windows_package_build
             COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target windows-package)
    set_tests_properties(windows_package_build PROPERTIES FIXTURES_SETUP windows_package TIMEOUT 600)

    add_test(NAME windows_zip
             COMMAND bash ${here}/zip_test.sh ${zip} ${CMAKE_SOURCE_DIR} $<TARGET_EXISTS:Zelta>)
    set_tests_properties(windows_zip PROPERTIES
        FIXTURES_REQUIRED windows_package
        TIMEOUT 60
        ENVIRONMENT "CMAKE_COMMAND=${CMAKE_COMMAND}")

    # Installs into a Wine prefix of its own, which Wine takes about 20 seconds to make.
    if(ZELTA_MAKENSIS AND CMAKE_CROSSCOMPILING_EMULATOR)
        add_test(NAME windows_installer COMMAND bash ${here}/installer_test.sh ${setup} ${zip} ${PROJECT_VERSION})
        set_tests_properties(windows_installer PROPERTIES
            FIXTURES_REQUIRED windows_package
            TIMEOUT 300
            ENVIRONMENT "ZELTA_WINE=${CMAKE_CROSSCOMPILING_EMULATOR};CMAKE_COMMAND=${CMAKE_COMMAND}")
    endif()
endif()
