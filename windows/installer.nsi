; The Windows installer (makensis, from windows/package): the game for the player alone, under
; their own programs folder, so no administrator is asked for; a Start-menu entry with the
; game's icon; an uninstaller that keeps the player's saves.
; Defined by the caller: VERSION, STAGE (the game's folder), ICON, OUT (the installer's file).
; 64-bit like the game, so it also runs where only 64-bit programs do (Wine without its 32-bit part).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
Name "Pebbleskip"
OutFile "${OUT}"
Icon "${ICON}"
UninstallIcon "${ICON}"
InstallDir "$LOCALAPPDATA\Programs\Pebbleskip"
InstallDirRegKey HKCU "Software\Pebbleskip" "InstallDir"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Pebbleskip"
VIAddVersionKey "FileDescription" "Pebbleskip installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "See LICENSE"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pebbleskip"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Pebbleskip"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  ; The shortcut starts the game in its own folder.
  CreateShortCut "$SMPROGRAMS\Pebbleskip.lnk" "$INSTDIR\pebbleskip.exe" "" "$INSTDIR\pebbleskip.exe" 0
  WriteRegStr HKCU "Software\Pebbleskip" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Pebbleskip"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\pebbleskip.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what the installer put there goes: a folder the player chose may hold other files. The
; saves, options and screenshots in %APPDATA%\Pebbleskip are the player's and stay.
Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Pebbleskip.lnk"
  Delete "$INSTDIR\pebbleskip.exe"
  Delete "$INSTDIR\levels.dat"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\THIRD_PARTY.md"
  RMDir /r "$INSTDIR\graphics"
  RMDir /r "$INSTDIR\sounds"
  RMDir /r "$INSTDIR\licenses"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Pebbleskip"
SectionEnd
