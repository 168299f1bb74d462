# Cross-building for 64-bit Windows with Debian's mingw-w64 (the posix thread model, which has
# std::thread). The libraries Debian has no mingw package of are cross-built by
# scripts/build-windows-deps into QUORVANE_WINDOWS_DEPS; programs built here run under wine
# through scripts/wine-run.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# A toolchain file is read again for every try_compile: the prefix travels in the environment.
if(NOT QUORVANE_WINDOWS_DEPS)
  if(DEFINED ENV{QUORVANE_WINDOWS_DEPS})
    set(QUORVANE_WINDOWS_DEPS "$ENV{QUORVANE_WINDOWS_DEPS}")
  else()
    set(QUORVANE_WINDOWS_DEPS "$ENV{HOME}/.cache/quorvane/windows-deps")
  endif()
endif()
set(ENV{QUORVANE_WINDOWS_DEPS} "${QUORVANE_WINDOWS_DEPS}")
set(QUORVANE_WINDOWS_PREFIX "${QUORVANE_WINDOWS_DEPS}/prefix")

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 "${QUORVANE_WINDOWS_PREFIX}")
set(CMAKE_PREFIX_PATH "${QUORVANE_WINDOWS_PREFIX}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config sees only the cross-built libraries, never the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${QUORVANE_WINDOWS_PREFIX}/lib/pkgconfig:/usr/x86_64-w64-mingw32/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

set(CMAKE_CROSSCOMPILING_EMULATOR "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run")

# Resources are compiled by the host's rcc (Debian's Qt 6.4.2), which compresses with zstd; the
# cross-built Qt has no zstd to read them with.
set(CMAKE_AUTORCC_OPTIONS --no-zstd)
