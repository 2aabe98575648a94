# The report window's test: offscreen, with the engine's report fixture and a
# report of a bundled example made by the runner.
if(QUVEX_BUILD_GUI)
  add_executable(ReportView_widget_test ${CMAKE_CURRENT_LIST_DIR}/widgets/ReportView_test.cpp)
  set_target_properties(ReportView_widget_test PROPERTIES AUTOMOC ON)
  target_link_libraries(ReportView_widget_test PRIVATE quvex_report_view Qt6::Test)
  add_dependencies(ReportView_widget_test quvex)
  target_compile_definitions(ReportView_widget_test PRIVATE
    QUVEX_ENGINE_FIXTURES="${PROJECT_SOURCE_DIR}/engine/tests/fixtures"
    QUVEX_EXAMPLES="${PROJECT_SOURCE_DIR}/examples"
    QUVEX_CLI="$<TARGET_FILE:quvex>"
    QUVEX_SCREENSHOTS="${CMAKE_BINARY_DIR}/screenshots")
  add_test(NAME app.widgets.ReportView COMMAND ReportView_widget_test)
  set_tests_properties(app.widgets.ReportView PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120)
endif()
