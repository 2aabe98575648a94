# The soil layers dialog, the layer property dialog and the CPT data dialog,
# with the rules they share that need no window.
target_sources(quvex_app_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoilRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SoilLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPTOptions.cpp)
