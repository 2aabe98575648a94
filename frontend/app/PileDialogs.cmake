# The pile, method and option dialogs and the rules they share.
target_sources(quvex_app_widgets PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PileRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogParts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PileSketch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/compmeth.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pilemat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cpilepro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nPilePro.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Title.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TZPrint.cpp)
