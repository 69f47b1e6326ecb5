# cmake -DSTAGE=DIR -DFILES=a|b|... -DNSH=FILE [-DWINDEPLOYQT=PROGRAM] -P StagePackage.cmake
# Copies what the Windows package holds into STAGE, emptied first so that nothing of an earlier
# build stays, then writes NSH: the installer's macros over exactly the staged files, so that the
# uninstaller removes what the installer put there and nothing else.
#   ZeltaInstallFiles       SetOutPath and File for every staged file
#   ZeltaRemoveFiles        Delete for every one of them
#   ZeltaRemoveFolders      RMDir for the staged folders, deepest first (kept when not empty)
#   ZeltaCheckBinaries VAR  sets VAR to the first installed .exe or .dll that cannot be opened
#                           for writing, that is, one that a running program holds
#   ZELTA_INSTALLED_KB      the staged size for "Apps & features"
#   ZELTA_PROGRAM           defined when the program itself, Zelta.exe, is staged
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
string(REPLACE "|" ";" files "${FILES}")
file(COPY ${files} DESTINATION ${STAGE})

# A build with Qt's shared libraries takes them from windeployqt, and the compiler's run-time
# libraries from beside the compiler.
if(WINDEPLOYQT)
    execute_process(COMMAND ${WINDEPLOYQT} --release --no-compiler-runtime ${STAGE}/Zelta.exe
                    COMMAND_ERROR_IS_FATAL ANY)
endif()

# NSIS reads a dollar sign as the start of a variable; the installed names take backslashes.
function(nsisPath path out)
    string(REPLACE "$" "$$" path "${path}")
    string(REPLACE "/" "\\" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE staged LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
list(REMOVE_ITEM folders ${staged})
list(SORT staged)
list(SORT folders)
list(REVERSE folders)

set(install "!macro ZeltaInstallFiles\n")
set(remove "!macro ZeltaRemoveFiles\n")
set(check "!macro ZeltaCheckBinaries VAR\n")
set(bytes 0)
set(outPath "")
foreach(file ${staged})
    if(file MATCHES "[\"`]")
        message(FATAL_ERROR "A staged file name the installer cannot hold: ${file}")
    endif()
    nsisPath("${file}" name)
    get_filename_component(folder "${file}" DIRECTORY)
    nsisPath("${folder}" folder)
    set(folderPath "$INSTDIR")
    if(NOT folder STREQUAL "")
        string(APPEND folderPath "\\${folder}")
    endif()
    if(NOT outPath STREQUAL folderPath)
        set(outPath "${folderPath}")
        string(APPEND install "    SetOutPath \"${outPath}\"\n")
    endif()
    string(REPLACE "$" "$$" source "${STAGE}/${file}")
    string(APPEND install "    File \"${source}\"\n")
    string(APPEND remove "    Delete \"\$INSTDIR\\${name}\"\n")
    if(name MATCHES "\\.(exe|dll)$")
        string(APPEND check
            "    \${If} \${VAR} == \"\"\n"
            "    \${AndIf} \${FileExists} \"\$INSTDIR\\${name}\"\n"
            "        ClearErrors\n"
            "        FileOpen \$R2 \"\$INSTDIR\\${name}\" a\n"
            "        \${If} \${Errors}\n"
            "            StrCpy \${VAR} \"\$INSTDIR\\${name}\"\n"
            "        \${Else}\n"
            "            FileClose \$R2\n"
            "        \${EndIf}\n"
            "    \${EndIf}\n")
    endif()
    file(SIZE ${STAGE}/${file} size)
    math(EXPR bytes "${bytes} + ${size}")
endforeach()

set(removeFolders "!macro ZeltaRemoveFolders\n")
foreach(folder ${folders})
    nsisPath("${folder}" name)
    string(APPEND removeFolders "    RMDir \"\$INSTDIR\\${name}\"\n")
endforeach()

math(EXPR kilobytes "(${bytes} + 1023) / 1024")
set(text "!define ZELTA_INSTALLED_KB ${kilobytes}\n")
if(EXISTS ${STAGE}/Zelta.exe)
    string(APPEND text "!define ZELTA_PROGRAM\n")
endif()
foreach(macro install remove removeFolders check)
    string(APPEND text "${${macro}}!macroend\n")
endforeach()
file(WRITE ${NSH} "${text}")
