# Finds every library the project uses once, so modules only name targets.
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(msgpack REQUIRED)           # target msgpackc-cxx
find_package(PNG REQUIRED)
find_package(FlatBuffers REQUIRED)
find_package(pugixml REQUIRED)
find_package(PkgConfig REQUIRED)

# OpenCV: core and imgproc (calib3d for a benchmark's reference, ximgproc of the contrib
# modules for the sky mask's guided filter) are installed, which
# ship no CMake config; SYSTEM keeps the C++20 enum warnings of its headers out of our build.
find_path(OPENCV_INC opencv2/core.hpp PATH_SUFFIXES opencv4 REQUIRED)
find_library(OPENCV_CORE opencv_core REQUIRED)
find_library(OPENCV_IMGPROC opencv_imgproc REQUIRED)
add_library(kvar_opencv INTERFACE)
target_include_directories(kvar_opencv SYSTEM INTERFACE ${OPENCV_INC})
target_link_libraries(kvar_opencv INTERFACE ${OPENCV_IMGPROC} ${OPENCV_CORE})
add_library(kvar::opencv ALIAS kvar_opencv)
find_library(OPENCV_CALIB3D opencv_calib3d REQUIRED)
add_library(kvar_opencv_calib3d INTERFACE)
target_link_libraries(kvar_opencv_calib3d INTERFACE ${OPENCV_CALIB3D} kvar_opencv)
add_library(kvar::opencv_calib3d ALIAS kvar_opencv_calib3d)
# The extended image processing of the contrib modules (the guided filter).
find_library(OPENCV_XIMGPROC opencv_ximgproc REQUIRED)
add_library(kvar_opencv_ximgproc INTERFACE)
target_link_libraries(kvar_opencv_ximgproc INTERFACE ${OPENCV_XIMGPROC} kvar_opencv)
add_library(kvar::opencv_ximgproc ALIAS kvar_opencv_ximgproc)

pkg_check_modules(LIBAV REQUIRED IMPORTED_TARGET libavformat libavcodec libswscale libswresample libavutil)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Bullet's own CMake config gives relative paths; its pkg-config file is sound.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
find_package(Freetype REQUIRED)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
