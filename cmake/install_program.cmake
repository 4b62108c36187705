# `cmake --install BUILD --prefix DIR`: the program as it runs, DIR/studyquill beside
# DIR/data/app.so and DIR/data/assets (typeface, licences, pictures), a desktop entry and icon,
# and DIR/data/assets/.env with a new random QUESTION_KEY unless one is already there.
include(GNUInstallDirs)

install(TARGETS studyquill RUNTIME DESTINATION .)
install(TARGETS app studyquill_audio LIBRARY DESTINATION data)
# The bundle as the build lays it out; a developer's own .env in the sources never ships.
install(DIRECTORY ${STUDYQUILL_DATA_DIR}/assets/ DESTINATION data/assets
        PATTERN ".env" EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/app/assets/logo_green.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps
        RENAME studyquill.svg)
# Both depend on where the program is installed, which is known only when installing.
install(CODE "set(STUDYQUILL_DATAROOT \"${CMAKE_INSTALL_DATAROOTDIR}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_desktop_entry.cmake)
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_env.cmake)
