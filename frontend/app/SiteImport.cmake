# "Import AGS4 / GEF..." of the CPT data dialog: the sounding picker and the
# three-panel graph of a sounding; "Suggest layers from the sounding...": the
# suggested layers, editable, beside their plot; the account of the cone
# data and "Use the sounding for every layer".
target_sources(quvex_app_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SiteImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CptConeData.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SuggestLayers.cpp)
target_link_libraries(quvex_app_widgets PUBLIC quvex_sitedata)
