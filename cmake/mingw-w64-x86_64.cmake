# Cross-builds the Windows program with Debian's MinGW-w64. MERNIKS_MINGW_THREADS picks the C++
# runtime's thread model: posix for the tests (the robot's std::thread, GoogleTest's std::mutex),
# win32 for the program alone, its runtime on the system's own locks and no threads library in it.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MERNIKS_MINGW_THREADS posix CACHE STRING "MinGW-w64 thread model: posix or win32")
set(merniks_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${merniks_mingw}-gcc-${MERNIKS_MINGW_THREADS})
set(CMAKE_CXX_COMPILER ${merniks_mingw}-g++-${MERNIKS_MINGW_THREADS})
set(CMAKE_RC_COMPILER ${merniks_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${merniks_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Small programs: each function and datum in a section of its own, the unused ones dropped, and
# no run-time type information (the peers are asked, not cast; exceptions keep their types).
# The same bytes from every build of a commit: no link time stamp in the headers.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections -fno-rtti")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-Wl,--gc-sections -Wl,--no-insert-timestamp")
# The shipped programs (the build on the win32 thread model) are optimised across their objects
# at link time: what no caller reaches goes, and what one caller reaches is folded into it. In one
# partition, as this compiler fails on the window procedures when it splits the program.
if(MERNIKS_MINGW_THREADS STREQUAL "win32")
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_RELEASE ON)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION_MINSIZEREL ON)
    add_link_options($<$<CONFIG:Release,MinSizeRel>:-flto-partition=one>)
    # Nor do they carry the fast number reader's tables: the window reads a few short texts, and
    # the exact way gives the same doubles.
    set(MERNIKS_FAST_READING OFF CACHE BOOL "")
endif()

# The test programs run under Wine on this machine.
find_program(MERNIKS_WINE NAMES wine)
if(MERNIKS_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${MERNIKS_WINE})
endif()

# Boost is used for its headers only: the build machine's, seen without the rest of its
# /usr/include, which belongs to the Linux C library.
set(merniks_boost_headers ${CMAKE_BINARY_DIR}/boost-headers)
if(NOT EXISTS ${merniks_boost_headers}/boost AND EXISTS /usr/include/boost)
    file(MAKE_DIRECTORY ${merniks_boost_headers})
    file(CREATE_LINK /usr/include/boost ${merniks_boost_headers}/boost SYMBOLIC)
endif()
set(Boost_INCLUDE_DIR ${merniks_boost_headers} CACHE PATH "Boost headers for the cross build")
set(Boost_NO_BOOST_CMAKE ON CACHE BOOL "")
