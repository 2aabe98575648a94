# "Import AGS4 / GEF..." of the CPT data dialog, driven offscreen through the
# main window.
add_executable(SiteImport_widget_test widgets/SiteImport_test.cpp widgets/DialogDriving.cpp)
set_target_properties(SiteImport_widget_test PROPERTIES AUTOMOC ON)
target_link_libraries(SiteImport_widget_test PRIVATE quvex_app_widgets quvex_plot_widgets Qt6::Test)
target_include_directories(SiteImport_widget_test PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/widgets)
target_compile_definitions(SiteImport_widget_test PRIVATE
  QUVEX_SITEDATA_FIXTURES="${PROJECT_SOURCE_DIR}/sitedata/tests/fixtures"
  QUVEX_EXAMPLES="${PROJECT_SOURCE_DIR}/examples"
  QUVEX_CLI="$<TARGET_FILE:quvex>")
add_dependencies(SiteImport_widget_test quvex)
if(TARGET QUVEX2014_DLL)
  add_dependencies(SiteImport_widget_test QUVEX2014_DLL)
endif()
add_test(NAME app.widgets.SiteImport COMMAND SiteImport_widget_test)
set_tests_properties(app.widgets.SiteImport PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/config-site;QUVEX_SCREENSHOTS=${CMAKE_BINARY_DIR}/screenshots"
  TIMEOUT 120)

add_executable(SiteImportRules_test widgets/SiteImportRules_test.cpp)
target_link_libraries(SiteImportRules_test PRIVATE quvex_app_widgets GTest::gtest_main)
gtest_discover_tests(SiteImportRules_test
  TEST_PREFIX "app.site."
  NO_PRETTY_VALUES
  WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
