# Cross build for 64-bit ARM (the phones' processor) with Debian's cross compiler and the arm64 libraries
# of Debian multiarch (tools/debian-packages-arm64.txt); test programs run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# Libraries and packages of the target only; programs (pkg-config, javac) of the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
# The test programs are listed (gtest_discover_tests) and run through the emulator; the arm64 loader and
# libraries live where multiarch puts them.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /)
