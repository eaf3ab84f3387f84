# The tests of the Windows build, run under Wine in the build's Wine session (a prefix, an
# X server and a Wine server that the whole run shares: windows/session.sh), beyond the
# unit tests that every system runs (CMakeLists.txt). The session is a fixture, so that
# any one test runs alone too (ctest -R console): made before the first test that needs
# it, and ended after the last. Left out
# here: the start-up's messages, which are about X11 and Wayland, and the bell as a test
# hears it, which Windows keeps to itself (BellCounterWindows.cpp).

add_test(NAME wine_session_start COMMAND ${WINE_SESSION} start ${WINE_SESSION_DIR})
add_test(NAME wine_session_stop COMMAND ${WINE_SESSION} stop ${WINE_SESSION_DIR})
set_tests_properties(wine_session_start PROPERTIES FIXTURES_SETUP wine LABELS unit)
set_tests_properties(wine_session_stop PROPERTIES FIXTURES_CLEANUP wine LABELS unit)

# The window's own suites on Qt's windows platform, one at a time, as each takes the focus.
function(add_wine_window_test name program)
  add_test(NAME ${name} COMMAND ${WINE_RUN} --qtest $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS window RUN_SERIAL ON TIMEOUT 900 FIXTURES_REQUIRED wine)
endfunction()
add_wine_window_test(tspinedit tspinedit_tests)
add_wine_window_test(vorlands vorlands_tests)
# Windows always frames the window; the separator is the one of Wine's English settings.
set_tests_properties(vorlands PROPERTIES ENVIRONMENT "EXPECTED_COUNT=17,153,136;EXPECT_FRAME=1")
add_wine_window_test(random_user random_user_tests)

# Qt's own strings in German, from the translations the program ships, found beside the
# test program as beside the installed one: in a German Wine session of its own, since
# Wine writes a new locale's settings into its prefix, where the other tests would read them.
file(COPY ${VORLANDS_TRANSLATIONS} DESTINATION ${CMAKE_CURRENT_BINARY_DIR}/translations)
set(german_session ${CMAKE_CURRENT_BINARY_DIR}/wine-session-german)
add_test(NAME wine_german_session_start COMMAND ${WINE_SESSION} start ${german_session})
add_test(NAME wine_german_session_stop COMMAND ${WINE_SESSION} stop ${german_session})
set_tests_properties(wine_german_session_start PROPERTIES FIXTURES_SETUP wine_german LABELS unit
                     ENVIRONMENT VORLANDS_WINE_LOCALE=de_DE.UTF-8)
set_tests_properties(wine_german_session_stop PROPERTIES FIXTURES_CLEANUP wine_german LABELS unit)
add_test(NAME vorlands_german COMMAND ${WINE_SESSION} run ${german_session} ${WINE_RUN} --qtest
                                      $<TARGET_FILE:vorlands_tests> systemLocaleReachesTheList
                                      startUpPreparesFontIconAndTranslations listMenuHasCopyAndSelectAll)
set_tests_properties(vorlands_german PROPERTIES LABELS window RUN_SERIAL ON TIMEOUT 900 FIXTURES_REQUIRED wine_german
                     ENVIRONMENT "LC_ALL=de_DE.UTF-8;EXPECTED_COUNT=17.153.136;EXPECTED_LANGUAGE=de")

# The console twin as cmd and PowerShell meet it, against the Linux build's lines.
add_test(NAME console COMMAND ${WINE_SESSION_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/windows/console.sh ${WINE_RUN}
                              $<TARGET_FILE:vorlands_console> ${VORLANDS_LINUX_PROGRAM} ${championship})
set_tests_properties(console PROPERTIES LABELS outside TIMEOUT 600 FIXTURES_REQUIRED wine)

# The two files a user downloads, once the windows_packages target has made them.
add_test(NAME portable_zip COMMAND ${WINE_SESSION_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip.sh ${VORLANDS_ZIP} ${championship}
                                   "${VORLANDS_NAME}" ${PROJECT_VERSION})
add_test(NAME installer COMMAND ${WINE_SESSION_RUN} ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.sh ${VORLANDS_INSTALLER}
                                ${VORLANDS_APP_ID} ${PROJECT_VERSION} "${VORLANDS_NAME}")
set_tests_properties(portable_zip installer PROPERTIES LABELS install RUN_SERIAL ON TIMEOUT 600 FIXTURES_REQUIRED wine)
set_tests_properties(portable_zip PROPERTIES REQUIRED_FILES ${VORLANDS_ZIP})
set_tests_properties(installer PROPERTIES REQUIRED_FILES ${VORLANDS_INSTALLER})
