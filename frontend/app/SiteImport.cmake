# "Import AGS4 / GEF..." of the CPT data dialog: the sounding picker, the
# three-panel graph of a sounding and the rules they share that need no window.
target_sources(quvex_app_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SiteImport.cpp)
target_link_libraries(quvex_app_widgets PUBLIC quvex_sitedata)
