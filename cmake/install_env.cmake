# Run by `cmake --install`: creates data/assets/.env with a new random QUESTION_KEY, readable by
# its owner only. An existing one is kept as it is: stored banks are scrambled with its key.
set(env_file "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/data/assets/.env")
if(EXISTS "${env_file}")
    message(STATUS "Keeping: ${env_file}")
    return()
endif()
if(NOT EXISTS /dev/urandom)
    message(FATAL_ERROR "No /dev/urandom to make a QUESTION_KEY: create ${env_file} with the line "
                        "QUESTION_KEY=<a long random text>")
endif()
file(READ /dev/urandom random_bytes LIMIT 24 HEX)
string(LENGTH "${random_bytes}" length)
if(NOT length EQUAL 48)
    message(FATAL_ERROR "Could not read 24 random bytes for the QUESTION_KEY of ${env_file}")
endif()
# Empty and private first, so the key is never in a file others can read.
file(TOUCH "${env_file}")
file(CHMOD "${env_file}" PERMISSIONS OWNER_READ OWNER_WRITE)
file(APPEND "${env_file}" "QUESTION_KEY=${random_bytes}\n")
message(STATUS "Created: ${env_file} with a new QUESTION_KEY")
