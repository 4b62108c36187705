# The host's Windows layer: Qt-free, so it builds with any Windows C++ compiler (and with
# mingw-w64 on Linux, for the tests under Wine). Included by the program's build on Windows and
# by the cross build of tests/win32.
set(STUDYQUILL_WIN32_DIR ${CMAKE_CURRENT_LIST_DIR})

add_library(studyquill_win32 STATIC
    ${STUDYQUILL_WIN32_DIR}/command_line.cpp
    ${STUDYQUILL_WIN32_DIR}/console.cpp
    ${STUDYQUILL_WIN32_DIR}/dpi.cpp
    ${STUDYQUILL_WIN32_DIR}/host_entry.cpp
    ${STUDYQUILL_WIN32_DIR}/host_window.cpp
    ${STUDYQUILL_WIN32_DIR}/plugins.cpp
    ${STUDYQUILL_WIN32_DIR}/project.cpp
    ${STUDYQUILL_WIN32_DIR}/title_bar_theme.cpp
    ${STUDYQUILL_WIN32_DIR}/win32_window.cpp
)
target_include_directories(studyquill_win32 PUBLIC ${STUDYQUILL_WIN32_DIR}/../..)
target_compile_definitions(studyquill_win32 PUBLIC UNICODE _UNICODE NOMINMAX)
target_link_libraries(studyquill_win32 PUBLIC dwmapi ole32 shell32 user32 advapi32)

# studyquill_win32_resources(TARGET VERSION BUILD): the program's icon, version block
# (VERSION.BUILD, shown as "VERSION+BUILD") and manifest, compiled into TARGET.
function(studyquill_win32_resources target version build)
    string(REPLACE "." "," STUDYQUILL_VERSION_COMMAS "${version}.${build}")
    set(STUDYQUILL_VERSION_TEXT "${version}+${build}")
    set(STUDYQUILL_RESOURCES_DIR ${STUDYQUILL_WIN32_DIR}/resources)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${STUDYQUILL_RESOURCES_DIR}/studyquill.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS
        "${STUDYQUILL_RESOURCES_DIR}/studyquill.ico;${STUDYQUILL_RESOURCES_DIR}/studyquill.exe.manifest")
    target_include_directories(${target} PRIVATE ${STUDYQUILL_RESOURCES_DIR})
    target_link_libraries(${target} PRIVATE version)
endfunction()
