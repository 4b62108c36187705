# The host's Windows layer, cross-built with mingw-w64 into build/win32 and tested under Wine.
# Without mingw-w64 the build stops and says what to install; without a Wine that starts, the
# tests are skipped with the reason.
option(STUDYQUILL_WIN32_TESTS "Cross-build the Windows layer and test it under Wine" ON)
if(NOT STUDYQUILL_WIN32_TESTS)
    return()
endif()
find_program(STUDYQUILL_MINGW_CXX x86_64-w64-mingw32-g++-posix)
find_program(STUDYQUILL_WINDRES x86_64-w64-mingw32-windres)
if(NOT STUDYQUILL_MINGW_CXX OR NOT STUDYQUILL_WINDRES)
    message(FATAL_ERROR "The Windows layer's tests need mingw-w64: run scripts/setup (or apt-get "
                        "install g++-mingw-w64-x86-64), or configure with -DSTUDYQUILL_WIN32_TESTS=OFF")
endif()
find_program(STUDYQUILL_WINE NAMES wine64 wine PATHS /usr/lib/wine)

include(ExternalProject)
# The Qt and QCoro headers, for compiling the Windows program's Qt side in the cross build.
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia DBus)
set(qt_includes)
foreach(module Core Gui Widgets Qml QmlModels Quick Network Multimedia DBus)
    get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
    list(APPEND qt_includes ${dirs})
endforeach()
get_target_property(dirs QCoro6::Core INTERFACE_INCLUDE_DIRECTORIES)
list(APPEND qt_includes ${dirs} ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_HEADERS}/QtQmlIntegration)
# Not the Linux system's own headers, nor Qt's Linux platform definitions.
list(FILTER qt_includes EXCLUDE REGEX "\\$<|mkspecs|^/usr/include/?$")
list(REMOVE_DUPLICATES qt_includes)
string(REPLACE ";" "|" qt_includes "${qt_includes}")
set(win32_binary ${CMAKE_BINARY_DIR}/win32)
set(win32_tests ${win32_binary}/studyquill_win32_tests.exe)
set(win32_launcher)
if(CCACHE_PROGRAM)
    set(win32_launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM})
endif()
ExternalProject_Add(studyquill_win32_cross
    SOURCE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/win32
    BINARY_DIR ${win32_binary}
    CMAKE_GENERATOR Ninja
    LIST_SEPARATOR |
    CMAKE_ARGS
        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/host/win32/mingw-w64.cmake
        -DCMAKE_BUILD_TYPE=Debug
        -DSTUDYQUILL_VERSION=${PROJECT_VERSION}
        -DSTUDYQUILL_FILE_BUILD=${STUDYQUILL_FILE_BUILD}
        -DSTUDYQUILL_QT_INCLUDE_DIRS=${qt_includes}
        ${win32_launcher}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${win32_tests}
    USES_TERMINAL_BUILD OFF
)

set(wine_runner ${CMAKE_CURRENT_SOURCE_DIR}/win32/run_under_wine.sh)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME win32.prefix COMMAND ${wine_runner} "${STUDYQUILL_WINE}" ${wine_prefix} --prepare)
set_tests_properties(win32.prefix PROPERTIES
    LABELS win32 FIXTURES_SETUP wine_prefix SKIP_RETURN_CODE 77 TIMEOUT 180)
# One test per group of cases, each its own process under the prefix's one wineserver.
foreach(group geometry window_class first_frame content messages lifecycle plugins arguments
              title_bar resources entry)
    add_test(NAME win32.${group}
             COMMAND ${wine_runner} "${STUDYQUILL_WINE}" ${wine_prefix} ${win32_tests}
                     --group ${group})
    set_tests_properties(win32.${group} PROPERTIES
        LABELS win32 FIXTURES_REQUIRED wine_prefix SKIP_RETURN_CODE 77 TIMEOUT 120)
endforeach()
