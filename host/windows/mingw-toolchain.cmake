# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(VELTRA_MINGW_PREFIX x86_64-w64-mingw32)
if(CMAKE_HOST_WIN32)
  # On Windows itself (MSYS2's mingw-w64 toolchain) the compilers carry no prefix.
  set(CMAKE_C_COMPILER gcc)
  set(CMAKE_CXX_COMPILER g++)
  set(CMAKE_RC_COMPILER windres)
else()
  set(CMAKE_C_COMPILER ${VELTRA_MINGW_PREFIX}-gcc-posix)
  set(CMAKE_CXX_COMPILER ${VELTRA_MINGW_PREFIX}-g++-posix)
  set(CMAKE_RC_COMPILER ${VELTRA_MINGW_PREFIX}-windres)
endif()
# Resource scripts are UTF-8.
set(CMAKE_RC_FLAGS_INIT "-c 65001")

# Libraries built for Windows (scripts/windows-deps) are searched as further roots.
set(VELTRA_WINDOWS_PREFIXES "" CACHE STRING "Prefixes of libraries built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELTRA_WINDOWS_PREFIXES)
if(NOT CMAKE_HOST_WIN32)
  set(CMAKE_FIND_ROOT_PATH /usr/${VELTRA_MINGW_PREFIX} ${VELTRA_WINDOWS_PREFIXES})
  set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
  set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
  set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
endif()

# No runtime DLLs of the compiler to ship: libgcc, libstdc++ and winpthread are linked in. -static
# takes only the winpthread members in use (whole-archive would also bring its version resource).
set(VELTRA_MINGW_LINK_FLAGS "-static-libgcc -static-libstdc++ -static")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${VELTRA_MINGW_LINK_FLAGS}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${VELTRA_MINGW_LINK_FLAGS}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${VELTRA_MINGW_LINK_FLAGS}")