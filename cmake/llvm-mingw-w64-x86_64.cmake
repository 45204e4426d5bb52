# Cross-builds Pellin for 64-bit Windows with LLVM's tools from Debian: clang aimed at the
# mingw-w64 target, lld, and llvm-rc, the resource compiler of LLVM's Windows toolchains. The
# headers, C runtime and libstdc++ are the mingw-w64 ones that the GCC tree uses, and what it
# builds runs under Wine: `make windows-llvm` uses this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET ${triple})
set(CMAKE_CXX_COMPILER_TARGET ${triple})
# llvm-windres is llvm-rc behind windres's options, and writes the object file that lld links.
# Debian has it only under LLVM's own folder.
file(GLOB llvm_bins LIST_DIRECTORIES true /usr/lib/llvm-*/bin)
list(SORT llvm_bins COMPARE NATURAL ORDER DESCENDING)
find_program(PELLIN_LLVM_WINDRES NAMES llvm-windres PATHS ${llvm_bins} REQUIRED)
set(CMAKE_RC_COMPILER ${PELLIN_LLVM_WINDRES})
set(CMAKE_AR llvm-ar CACHE FILEPATH "")
set(CMAKE_RANLIB llvm-ranlib CACHE FILEPATH "")

set(CMAKE_FIND_ROOT_PATH /usr/${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian keeps GCC's mingw-w64 libstdc++ in a folder named for its thread model (12-posix),
# which clang's driver does not look for: its headers and libraries are named here.
file(GLOB gcc_dirs LIST_DIRECTORIES true /usr/lib/gcc/${triple}/*-posix)
list(SORT gcc_dirs COMPARE NATURAL ORDER DESCENDING)
list(GET gcc_dirs 0 gcc_dir)
if(NOT EXISTS ${gcc_dir}/include/c++)
    message(FATAL_ERROR "no mingw-w64 libstdc++ under /usr/lib/gcc/${triple}: install the Debian "
                        "package g++-mingw-w64-x86-64-posix (scripts/install-deps)")
endif()
set(CMAKE_CXX_FLAGS_INIT "-isystem ${gcc_dir}/include/c++ -isystem ${gcc_dir}/include/c++/${triple} -isystem ${gcc_dir}/include/c++/backward")

# lld links; the C and C++ runtimes and winpthreads are linked in, as in the GCC tree, so an
# executable needs only system DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir} -static -pthread")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir} -static -pthread")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${gcc_dir} -static -pthread")

include(${CMAKE_CURRENT_LIST_DIR}/wine-emulator.cmake)
