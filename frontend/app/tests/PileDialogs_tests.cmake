# The pile, method and option dialogs: their rules without widgets, the
# dialogs driven offscreen through the main window, a whole project built and
# run through them, and pictures of each dialog on a real X server.
set(QUVEX_PILE_TEST_ENV
  "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-pile")

add_executable(PileRules_test PileRules_test.cpp)
set_target_properties(PileRules_test PROPERTIES AUTOMOC ON)
target_link_libraries(PileRules_test PRIVATE quvex_app_widgets Qt6::Test)
add_test(NAME app.PileRules COMMAND PileRules_test)
set_tests_properties(app.PileRules PROPERTIES ENVIRONMENT "${QUVEX_PILE_TEST_ENV}" TIMEOUT 60)

add_executable(PileDialogs_widget_test widgets/PileDialogs_test.cpp widgets/DialogDriving.cpp)
set_target_properties(PileDialogs_widget_test PROPERTIES AUTOMOC ON)
target_link_libraries(PileDialogs_widget_test PRIVATE quvex_app_widgets Qt6::Test)
target_include_directories(PileDialogs_widget_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
add_test(NAME app.widgets.PileDialogs COMMAND PileDialogs_widget_test)
set_tests_properties(app.widgets.PileDialogs PROPERTIES
  ENVIRONMENT "${QUVEX_PILE_TEST_ENV}" TIMEOUT 120)

# A new project built through the dialogs, saved and run; its report is
# compared with the report of the same project written by hand and run by
# the command-line runner.
add_executable(PileEndToEnd_widget_test widgets/PileEndToEnd_test.cpp widgets/DialogDriving.cpp)
set_target_properties(PileEndToEnd_widget_test PROPERTIES AUTOMOC ON)
target_link_libraries(PileEndToEnd_widget_test PRIVATE quvex_app_widgets Qt6::Test)
target_include_directories(PileEndToEnd_widget_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
target_compile_definitions(PileEndToEnd_widget_test PRIVATE
  QUVEX_CLI="$<TARGET_FILE:quvex>")
add_dependencies(PileEndToEnd_widget_test quvex)
if(TARGET QUVEX2014_DLL)
  add_dependencies(PileEndToEnd_widget_test QUVEX2014_DLL)
endif()
add_test(NAME app.widgets.PileEndToEnd COMMAND PileEndToEnd_widget_test)
set_tests_properties(app.widgets.PileEndToEnd PROPERTIES
  ENVIRONMENT "${QUVEX_PILE_TEST_ENV}" TIMEOUT 180)

# The unified CPT-based method chosen in the methods dialog, saved and run.
add_executable(UnifiedMethod_widget_test widgets/UnifiedMethod_test.cpp widgets/DialogDriving.cpp)
set_target_properties(UnifiedMethod_widget_test PROPERTIES AUTOMOC ON)
target_link_libraries(UnifiedMethod_widget_test PRIVATE quvex_app_widgets Qt6::Test)
target_include_directories(UnifiedMethod_widget_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
if(TARGET QUVEX2014_DLL)
  add_dependencies(UnifiedMethod_widget_test QUVEX2014_DLL)
endif()
add_test(NAME app.widgets.UnifiedMethod COMMAND UnifiedMethod_widget_test)
set_tests_properties(app.widgets.UnifiedMethod PROPERTIES
  ENVIRONMENT "${QUVEX_PILE_TEST_ENV}" TIMEOUT 120)

# Each dialog opened once in the main window on an X server and grabbed into
# screenshots/dialog-<name>.png for review; blank pictures fail.
add_executable(pile-dialogs-screenshots widgets/PileDialogs_screenshots.cpp)
target_link_libraries(pile-dialogs-screenshots PRIVATE quvex_app_widgets)
find_program(QUVEX_XVFB_RUN xvfb-run)
if(QUVEX_XVFB_RUN)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
  add_test(NAME app.widgets.PileDialogs.screenshots
    COMMAND ${QUVEX_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
            $<TARGET_FILE:pile-dialogs-screenshots> ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(app.widgets.PileDialogs.screenshots PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-pile"
    TIMEOUT 120)
endif()
