# The soil layers dialog, the layer property dialog and the CPT data dialog,
# (their rules that need no window, SoilRules, are in the model library).
target_sources(quvex_app_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/SoilLayers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soils.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CPTOptions.cpp)
