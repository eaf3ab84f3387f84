# The tests of the Windows build, run under Wine by tests/windows/run.sh, which makes the
# Wine prefix and the X server that the whole run shares (a Wine prefix's windows all go to
# one display), beyond the unit tests that every system runs (CMakeLists.txt). Left out
# here: the start-up's messages, which are about X11 and Wayland, and the bell as a test
# hears it, which Windows keeps to itself (BellCounterWindows.cpp).

# The window's own suites on Qt's windows platform, one at a time, as each takes the focus.
function(add_wine_window_test name program)
  add_test(NAME ${name} COMMAND ${WINE_RUN} --qtest $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS window RUN_SERIAL ON TIMEOUT 900)
endfunction()
add_wine_window_test(tspinedit tspinedit_tests)
add_wine_window_test(vorlands vorlands_tests)
# Windows always frames the window; the separator is the one of Wine's English settings.
set_tests_properties(vorlands PROPERTIES ENVIRONMENT "EXPECTED_COUNT=17,153,136;EXPECT_FRAME=1")
add_wine_window_test(random_user random_user_tests)

# The console twin as cmd and PowerShell meet it, against the Linux build's lines.
add_test(NAME console COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/console.sh ${WINE_RUN}
                              $<TARGET_FILE:vorlands_console> ${VORLANDS_LINUX_PROGRAM} ${championship})
set_tests_properties(console PROPERTIES LABELS outside TIMEOUT 600)

# The two files a user downloads, once the windows_packages target has made them.
add_test(NAME portable_zip COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/zip.sh ${VORLANDS_ZIP} ${championship}
                                   "${VORLANDS_NAME}" ${PROJECT_VERSION})
add_test(NAME installer COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer.sh ${VORLANDS_INSTALLER}
                                ${VORLANDS_APP_ID} ${PROJECT_VERSION} "${VORLANDS_NAME}")
set_tests_properties(portable_zip installer PROPERTIES LABELS install RUN_SERIAL ON TIMEOUT 600)
set_tests_properties(portable_zip PROPERTIES REQUIRED_FILES ${VORLANDS_ZIP})
set_tests_properties(installer PROPERTIES REQUIRED_FILES ${VORLANDS_INSTALLER})
