# The report window: a read-only view of the output report with find and
# printing.  Kept in its own library so the main window and its test link it.
if(QUVEX_BUILD_GUI)
  add_library(quvex_report_view STATIC ${CMAKE_CURRENT_LIST_DIR}/ReportView.cpp)
  set_target_properties(quvex_report_view PROPERTIES AUTOMOC ON)
  target_include_directories(quvex_report_view PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(quvex_report_view PUBLIC quvex_widgets Qt6::Widgets Qt6::PrintSupport)
endif()
