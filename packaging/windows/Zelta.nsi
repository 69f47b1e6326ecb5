# The per-user installer: no administrator rights, the program under
# %LOCALAPPDATA%\Programs\Zelta, a Start-menu shortcut and an entry in "Apps & features".
# makensis gets from the build (packaging/windows/Installer.cmake):
#   VERSION   the program's version, three numbers
#   OUTFILE   the installer to write
#   ICON      the installer's icon
#   STAGE_NSH the staged files (StagePackage.cmake): the macros that install, remove and check
#             them, their size, and ZELTA_PROGRAM when Zelta.exe is among them
# The program's own data (%LOCALAPPDATA%\Zelta, HKCU\Software\Zelta) is the user's: neither the
# installer nor the uninstaller touches it.

Unicode true
# The program is 64-bit only; so is the installer, which also runs where Wine has no 32-bit part.
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma
# A file that cannot be written fails the installation instead of being skipped.
AllowSkipFiles off

!include MUI2.nsh
!include LogicLib.nsh
!include "${STAGE_NSH}"

!define DISPLAY_NAME "Верталь-Time"
!define PUBLISHER "Zelta developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelta"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define SHORTCUT "$SMPROGRAMS\${DISPLAY_NAME}.lnk"

Name "${DISPLAY_NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Zelta"
# An update goes where the previous version is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${DISPLAY_NAME} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!ifdef ZELTA_PROGRAM
    !define MUI_FINISHPAGE_RUN "$INSTDIR\Zelta.exe"
!endif

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${DISPLAY_NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка ${DISPLAY_NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "GPL-3.0-or-later"

# A running program holds its executables and libraries open: Windows then refuses to replace
# or delete them, and going on would leave half an old and half a new installation. Renaming is
# no test, since Windows renames a running program; opening it for writing is refused.
!macro ZeltaRefuseWhileRunning
    retry:
    StrCpy $R1 ""
    !insertmacro ZeltaCheckBinaries $R1
    ${If} $R1 != ""
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "Файл $R1 занят: ${DISPLAY_NAME} запущена.$\r$\nЗакройте программу и нажмите «Повтор»." \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Abort "${DISPLAY_NAME} запущена: файл $R1 занят."
    ${EndIf}
!macroend

Function RefuseWhileRunning
    !insertmacro ZeltaRefuseWhileRunning
FunctionEnd

Function un.RefuseWhileRunning
    !insertmacro ZeltaRefuseWhileRunning
FunctionEnd

Section
    Call RefuseWhileRunning
    !insertmacro ZeltaInstallFiles
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\Uninstall.exe"

    CreateShortcut "${SHORTCUT}" "$INSTDIR\Zelta.exe" "" "$INSTDIR\Zelta.exe" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${DISPLAY_NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Zelta.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" ${ZELTA_INSTALLED_KB}
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    Call un.RefuseWhileRunning
    ClearErrors
    !insertmacro ZeltaRemoveFiles
    ${If} ${Errors}
        # The uninstaller and its entry stay, so that it can be run again.
        SetErrorLevel 2
        DetailPrint "Не все файлы в $INSTDIR удалось удалить."
        MessageBox MB_OK|MB_ICONSTOP "Не все файлы в $INSTDIR удалось удалить: закройте программу и повторите удаление." \
            /SD IDOK
        Abort
    ${EndIf}
    Delete "$INSTDIR\Uninstall.exe"
    # Folders are left in place when they hold anything else.
    !insertmacro ZeltaRemoveFolders
    RMDir "$INSTDIR"

    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    # "zeltactl autostart on" starts this program at login; without the program that entry would
    # only fail at every login. An entry for another copy of the program stays.
    ReadRegStr $R0 HKCU "${RUN_KEY}" "Zelta"
    ${If} $R0 == '"$INSTDIR\Zelta.exe"'
        DeleteRegValue HKCU "${RUN_KEY}" "Zelta"
    ${EndIf}
SectionEnd
