# Cross-compiles for 64-bit Windows with MinGW-w64, linked statically so that the programs run
# under Wine (or on Windows) without the compiler's runtime DLLs beside them.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
# The POSIX thread model gives the full C++ standard library (std::thread, std::mutex).
find_program(CMAKE_C_COMPILER NAMES ${mingw_triplet}-gcc-posix ${mingw_triplet}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingw_triplet}-g++-posix ${mingw_triplet}-g++ REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingw_triplet}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and test discovery run the programs under Wine. Debian's wine64 package has its loader
# outside PATH; the wine package adds /usr/bin/wine. Wine keeps its prefix in the build folder,
# quiet, and without the .NET and HTML engines it would otherwise offer to download.
# A Windows file system holds any name, but Wine stores names on the Linux one in the character
# set of the locale it starts in: without a UTF-8 locale (LANG unset, as on a fresh machine or
# under `env -i`) it cannot make a file whose name has letters outside ASCII, even through the
# wide-character calls. C.UTF-8 comes with the C library (Debian: libc-bin) on every machine.
find_program(PALVIX_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PALVIX_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR
      ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
      WINEDLLOVERRIDES=mscoree,mshtml= ${PALVIX_WINE})
endif()
