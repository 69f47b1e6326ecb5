# Cross build for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread).
# Programs are linked statically, so a built .exe or .dll needs no compiler DLLs beside it, and
# the tests run through Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZELTA_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZELTA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZELTA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${ZELTA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${ZELTA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")

find_program(ZELTA_WINE NAMES wine wine64)
if(ZELTA_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${ZELTA_WINE})
endif()
