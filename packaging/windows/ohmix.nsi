; SPDX-License-Identifier: GPL-3.0-or-later
; Copyright (C) 2026-2027 The Ohmix developers
;
; The installer of the Windows release, made by scripts/windows.sh:
;   makensis -DVERSION=x.y.z -DTREE=<installed tree> -DFILES=<files.nsh>
;            -DICON=<ohmix.ico> -DOUTFILE=<setup.exe> ohmix.nsi
; It installs the tree under Program Files\Ohmix, with Start-menu entries
; for the program and the guide, and an uninstaller that removes the files
; it installed, one by one, and the folders they leave empty: whatever the
; user put there, and the user's own files in %APPDATA%\Ohmix and
; Documents\Ohmix, stay.

; A 64-bit installer: the program is 64-bit, and wine64 runs it alone.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Ohmix"

Name "Ohmix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Ohmix"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Ohmix ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\ohmix.exe"
!insertmacro MUI_PAGE_LICENSE "${TREE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString GuideName ${LANG_JAPANESE} "Ohmix 使い方"
LangString GuideName ${LANG_ENGLISH} "Ohmix User Guide"
LangString GuideFile ${LANG_JAPANESE} "guide.ja.md"
LangString GuideFile ${LANG_ENGLISH} "guide.en.md"

Function .onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

Function un.onInit
  SetRegView 64
  SetShellVarContext all
FunctionEnd

!include "${FILES}"

Section "Ohmix"
  !insertmacro InstallFiles
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Ohmix"
  CreateShortcut "$SMPROGRAMS\Ohmix\Ohmix.lnk" "$INSTDIR\ohmix.exe"
  ; The guide is Markdown: plain text that Notepad shows as it is.
  CreateShortcut "$SMPROGRAMS\Ohmix\$(GuideName).lnk" "$WINDIR\notepad.exe" \
    '"$INSTDIR\share\doc\ohmix\$(GuideFile)"'

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Ohmix ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Ohmix developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\ohmix.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The shortcut's name is in the language the installer ran in; the
  ; uninstaller, whose language may be another, reads it back.
  WriteRegStr HKLM "${UNINSTALL_KEY}" "GuideShortcut" "$(GuideName).lnk"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "GuideShortcut"
  StrCmp $0 "" +2
  Delete "$SMPROGRAMS\Ohmix\$0"
  Delete "$SMPROGRAMS\Ohmix\Ohmix.lnk"
  RMDir "$SMPROGRAMS\Ohmix"

  !insertmacro UninstallFiles
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
