# Cross-compiles the game for 64-bit Windows with Debian's mingw-w64 (make windows). The
# libraries come from PEBBLESKIP_WINDOWS_LIBS, the folder windows/build-libraries prints.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${PEBBLESKIP_WINDOWS_LIBS})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# pkg-config reads only the built libraries' files, with the flags of static linking.
set(PKG_CONFIG_EXECUTABLE ${CMAKE_CURRENT_LIST_DIR}/pkg-config CACHE FILEPATH "pkg-config for the Windows libraries")
# The compiler checks read this file again without the cache, so an empty value must not win.
if(PEBBLESKIP_WINDOWS_LIBS)
  set(ENV{PEBBLESKIP_WINDOWS_LIBS} ${PEBBLESKIP_WINDOWS_LIBS})
endif()
# ctest runs the test programs under Wine.
find_program(PEBBLESKIP_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(PEBBLESKIP_WINE NAMES wine64 wine)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PEBBLESKIP_WINE})
