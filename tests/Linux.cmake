# The tests on Linux, beyond the unit tests that every system runs (CMakeLists.txt).
add_unit_tests(start_failure_tests window/StartFailureTest.cpp)
target_link_libraries(start_failure_tests PRIVATE window)
add_unit_tests(cgroups_tests cli/CgroupsTest.cpp)
target_include_directories(cgroups_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(cgroups_tests PRIVATE cli)

# Scripts that drive the program itself from outside. A sanitizer's run-time reserves more
# address space than a memory limit allows, so they skip those cases under it.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize=[^ ]*address")
  set(outside_environment VORLANDS_SANITIZED=1)
else()
  set(outside_environment VORLANDS_SANITIZED=)
endif()
function(add_outside_test name script)
  add_test(NAME ${name} COMMAND ${script} $<TARGET_FILE:vorlands> ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS outside TIMEOUT 300 ENVIRONMENT "${outside_environment}")
endfunction()
# Reallocations above a size fail, to end the command line's numbers as they grow.
add_library(failing_realloc MODULE cli/FailingRealloc.cpp)
target_link_libraries(failing_realloc PRIVATE ${CMAKE_DL_LIBS})
add_outside_test(command_line ${CMAKE_CURRENT_SOURCE_DIR}/cli/command-line.sh $<TARGET_FILE:failing_realloc>)
add_outside_test(command_line_nonblocking ${CMAKE_CURRENT_SOURCE_DIR}/cli/nonblocking.py)
# What the command line reads of the processors and memory it may use.
add_executable(machine_probe cli/MachineProbe.cpp)
target_link_libraries(machine_probe PRIVATE cli)
add_outside_test(command_line_control_groups ${CMAKE_CURRENT_SOURCE_DIR}/cli/control-groups.sh
                 $<TARGET_FILE:machine_probe>)
set_tests_properties(command_line_control_groups PROPERTIES SKIP_RETURN_CODE 77)
# Window modules that are not the program's: a stale one without the entry point, and one
# planted where a relative path would find it.
foreach(kind stale planted)
  add_library(${kind}_window_module MODULE window/PlantedModule.cpp)
  set_target_properties(${kind}_window_module PROPERTIES PREFIX "")
endforeach()
target_compile_definitions(planted_window_module PRIVATE PLANTED)
add_outside_test(vorlands_start_up ${CMAKE_CURRENT_SOURCE_DIR}/window/start-up.sh
                 ${VORLANDS_MODULE_FROM_BIN}/$<TARGET_FILE_NAME:window_module>
                 $<TARGET_FILE:stale_window_module> $<TARGET_FILE:planted_window_module>)

find_package(X11 REQUIRED)
find_program(XVFB Xvfb REQUIRED)
find_program(XAUTH xauth REQUIRED)

# The window tests need a real X server: each run gets a private one, in a session of its
# own (x-session.sh). add_window_test(NAME PROGRAM ...) runs PROGRAM there, on X11; with
# WAYLAND as a client of Weston on that server instead, with WINDOW_MANAGER under openbox,
# with LAUNCHER (valgrind) in front of it; ARGS go to the program, ENVIRONMENT to the test.
set(X_SESSION ${CMAKE_CURRENT_SOURCE_DIR}/x-session.sh)
function(add_window_test name program)
  cmake_parse_arguments(ARG "WINDOW_MANAGER;WAYLAND" "LABEL" "ENVIRONMENT;ARGS;LAUNCHER" ${ARGN})
  set(wrapper)
  set(label window)
  if(ARG_WINDOW_MANAGER)
    set(wrapper ${CMAKE_CURRENT_SOURCE_DIR}/window/with-openbox.sh)
  elseif(ARG_WAYLAND)
    set(wrapper ${CMAKE_CURRENT_SOURCE_DIR}/window/with-weston.sh)
    set(label wayland)
  endif()
  if(ARG_LABEL)
    set(label ${ARG_LABEL})
  endif()
  add_test(NAME ${name} COMMAND ${X_SESSION} ${wrapper} ${ARG_LAUNCHER} $<TARGET_FILE:${program}> ${ARG_ARGS})
  set(environment "QT_QPA_PLATFORM=xcb;${ARG_ENVIRONMENT}")
  if(ARG_WAYLAND)
    # Qt's Wayland plugin, unloaded before the leak check, leaves its own allocations (and
    # the clipboard's data) behind, past symbolizing and so past suppressing; our code's
    # leaks are checked on X11 and under valgrind. Memory errors are still caught here.
    list(APPEND environment "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0")
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment}" LABELS ${label} TIMEOUT 300)
endfunction()

# The bell is heard from the X server itself.
target_link_libraries(window_test_support PRIVATE X11::X11 X11::xcb)

add_window_test(tspinedit tspinedit_tests)
add_window_test(tspinedit_wayland tspinedit_tests WAYLAND)

add_window_test(vorlands vorlands_tests ENVIRONMENT "LC_ALL=C.UTF-8;EXPECTED_COUNT=17,153,136")
add_window_test(vorlands_wayland vorlands_tests WAYLAND ENVIRONMENT "LC_ALL=C.UTF-8;EXPECTED_COUNT=17,153,136")
add_window_test(vorlands_wayland_scaled vorlands_tests WAYLAND ENVIRONMENT "QT_SCALE_FACTOR=2"
                ARGS controlsSitWhereDesigned captionsAreNotClipped pressGivesTheTenChampionshipLines
                     label3FitsEveryCase)
add_window_test(vorlands_de_DE vorlands_tests ENVIRONMENT "LC_ALL=de_DE.UTF-8;EXPECTED_COUNT=17.153.136;EXPECTED_LANGUAGE=de"
                ARGS systemLocaleReachesTheList startUpPreparesFontIconAndTranslations listMenuHasCopyAndSelectAll)
add_window_test(vorlands_framed vorlands_tests WINDOW_MANAGER ENVIRONMENT "EXPECT_FRAME=1"
                ARGS windowFrameGoesWhereDesigned startsWithTheDesignedValues keysPressTheFocusedButton
                     usersPlaceSurvivesHideAndMinimize)
add_window_test(vorlands_scaled vorlands_tests ENVIRONMENT "QT_SCALE_FACTOR=2"
                ARGS controlsSitWhereDesigned captionsAreNotClipped pressGivesTheTenChampionshipLines
                     label3FitsEveryCase)

# The random user takes longest of the X11 suites: it is left to the full run.
add_window_test(random_user random_user_tests LABEL random)
add_window_test(random_user_wayland random_user_tests WAYLAND)

# Scripts that drive the program itself on a private X server.
function(add_outside_window_test name script)
  add_test(NAME ${name} COMMAND ${X_SESSION} ${CMAKE_CURRENT_SOURCE_DIR}/window/${script} $<TARGET_FILE:vorlands> ${ARGN})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;${outside_environment}" LABELS outside
                                 TIMEOUT 300)
endfunction()
add_outside_window_test(vorlands_qt_options qt-options.sh ${PROJECT_SOURCE_DIR}/window/U_Vorlands.ui)
add_outside_window_test(vorlands_start_up_files start-up-files.sh)
add_outside_window_test(vorlands_hostile_start hostile-start.sh)
add_outside_window_test(vorlands_accessibility accessibility.sh ${championship})
add_outside_window_test(vorlands_orca orca.sh ${championship})
set_tests_properties(vorlands_orca PROPERTIES SKIP_RETURN_CODE 77)
add_outside_window_test(vorlands_desktop_entry desktop-entry.sh ${PROJECT_BINARY_DIR}/data/${VORLANDS_APP_ID}.desktop)

# Memcheck over the window tests, once, in the ordinary build (it cannot share a process
# with the sanitizers).
option(VORLANDS_MEMCHECK "Run the window tests under valgrind as well" ON)
if(VORLANDS_MEMCHECK)
  find_program(VALGRIND valgrind REQUIRED)
  foreach(suite tspinedit vorlands)
    add_window_test(${suite}_memcheck ${suite}_tests LABEL memcheck
                    LAUNCHER ${VALGRIND} --error-exitcode=3 --leak-check=full
                    --errors-for-leak-kinds=definite --show-leak-kinds=definite --num-callers=40
                    --suppressions=${CMAKE_CURRENT_SOURCE_DIR}/valgrind.supp)
    set_tests_properties(${suite}_memcheck PROPERTIES TIMEOUT 600)
  endforeach()
endif()

add_test(NAME install COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-install.sh
                              ${PROJECT_BINARY_DIR} ${VORLANDS_APP_ID} ${PROJECT_VERSION} ${championship})
add_test(NAME icons COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/install/check-icons.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(install icons PROPERTIES LABELS install TIMEOUT 300)

# The project's own scripts and the tests' harness: apt's sources in either form, a
# failing step that names itself, and X sessions that keep to their own servers.
add_test(NAME apt_sources COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/apt-sources.sh ${PROJECT_SOURCE_DIR}/scripts)
add_test(NAME strict_scripts COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/strict.sh ${PROJECT_SOURCE_DIR}/scripts)
add_test(NAME foreign_x_servers COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/foreign-x.sh ${X_SESSION}
                                        ${CMAKE_CURRENT_SOURCE_DIR}/window/with-weston.sh
                                        $<TARGET_FILE:vorlands_tests> $<TARGET_FILE:tspinedit_tests>)
set_tests_properties(apt_sources strict_scripts foreign_x_servers PROPERTIES LABELS scripts TIMEOUT 300)
# Its Wayland run leaves Qt's Wayland plugin's allocations behind, as the Wayland suites do.
set_tests_properties(foreign_x_servers PROPERTIES ENVIRONMENT "ASAN_OPTIONS=abort_on_error=1:detect_leaks=0")
