# Cross-building for 64-bit Windows with Debian's MinGW-w64 GCC (the -posix
# thread model: std::thread and std::mutex need it). The dependencies built by
# scripts/windows.sh live under BOSSBRAWL_WINDOWS_PREFIX; nothing is taken
# from the build machine's own libraries.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

if(NOT BOSSBRAWL_WINDOWS_PREFIX)
    set(BOSSBRAWL_WINDOWS_PREFIX $ENV{BOSSBRAWL_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${BOSSBRAWL_WINDOWS_PREFIX})
set(CMAKE_PREFIX_PATH ${BOSSBRAWL_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Hand-off to try_compile projects.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BOSSBRAWL_WINDOWS_PREFIX)
