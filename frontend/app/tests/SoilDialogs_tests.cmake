# Tests of the soil layers, layer property and CPT data dialogs: their rules
# without windows, the dialogs driven offscreen through the main window, and
# pictures of the dialogs taken on a real X server.
add_executable(SoilRules_test widgets/SoilRules_test.cpp)
target_link_libraries(SoilRules_test PRIVATE quvex_app_widgets GTest::gtest_main)
gtest_discover_tests(SoilRules_test
  TEST_PREFIX "app.soil."
  NO_PRETTY_VALUES
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})

add_executable(SoilDialogs_widget_test widgets/SoilDialogs_test.cpp widgets/DialogDriving.cpp)
set_target_properties(SoilDialogs_widget_test PROPERTIES AUTOMOC ON)
target_link_libraries(SoilDialogs_widget_test PRIVATE quvex_app_widgets quvex_plot_widgets
  Qt6::Test)
target_include_directories(SoilDialogs_widget_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
add_test(NAME app.widgets.SoilDialogs COMMAND SoilDialogs_widget_test)
set_tests_properties(app.widgets.SoilDialogs PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-soil"
  TIMEOUT 120)

# On a real X server: each dialog opened once and grabbed into
# build/screenshots/dialog-<name>.png; the test fails on a blank picture.
find_program(QUVEX_XVFB_RUN xvfb-run)
if(QUVEX_XVFB_RUN)
  add_executable(SoilDialogs_screenshots widgets/SoilDialogs_screenshots.cpp)
  target_link_libraries(SoilDialogs_screenshots PRIVATE quvex_app_widgets quvex_plot_widgets Qt6::Test)
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/screenshots)
  add_test(NAME app.widgets.SoilDialogs.screenshots
    COMMAND ${QUVEX_XVFB_RUN} -a -s "-screen 0 1280x1024x24"
            $<TARGET_FILE:SoilDialogs_screenshots> ${CMAKE_BINARY_DIR}/screenshots)
  set_tests_properties(app.widgets.SoilDialogs.screenshots PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-soil"
    TIMEOUT 120)
endif()
