# cmake -DREADELF=... -DFILES="a;b" -P check_search_path.cmake
# Fails when a file's RPATH or RUNPATH holds an empty or relative entry: the loader reads those
# against the current folder, so a library planted there would be loaded.
cmake_policy(VERSION 3.20) # lists keep their empty elements
foreach(file IN LISTS FILES)
    execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${READELF} could not read ${file}")
    endif()
    string(REGEX MATCHALL "Library (rpath|runpath): \\[[^]]*\\]" paths "${dynamic}")
    foreach(entry IN LISTS paths)
        string(REGEX REPLACE "^Library (rpath|runpath): \\[(.*)\\]$" "\\2" value "${entry}")
        string(REPLACE ":" ";" parts "${value}")
        foreach(part IN LISTS parts)
            if(NOT part MATCHES "^(/|\\$ORIGIN)")
                message(FATAL_ERROR "${file}: empty or relative search path entry in [${value}]")
            endif()
        endforeach()
    endforeach()
    message(STATUS "${file}: no search path read against the current folder")
endforeach()
