# SPDX-License-Identifier: MIT
# Toolchain for the 32-bit x86 Linux build (g++ -m32, package g++-multilib),
# whose tests run under the user-mode emulator qemu-i386 (package qemu-user):
# the same sources as the 32-bit Windows programs, compiled for a 32-bit
# size_t and pointers, on a machine that runs no 32-bit program itself.
#
#   cmake --preset linux32     (or -DCMAKE_TOOLCHAIN_FILE=cmake/linux-i686.cmake)
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
set(CMAKE_C_FLAGS_INIT -m32)
set(CMAKE_CXX_FLAGS_INIT -m32)
set(CMAKE_EXE_LINKER_FLAGS_INIT -m32)
set(CMAKE_SHARED_LINKER_FLAGS_INIT -m32)

# CTest runs each test program through the emulator; the unit tests' 32-bit
# shared libraries come with g++-multilib.
find_program(CHECKERS_QEMU_I386 qemu-i386 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CHECKERS_QEMU_I386})
