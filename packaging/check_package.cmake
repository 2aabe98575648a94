# Builds the Debian package into WORK_DIR with cpack and checks that its
# listing holds every path of EXPECTED (comma-separated, relative to /usr).
#
#   cmake -DCPACK_CONFIG=... -DWORK_DIR=... -DEXPECTED=a,b -DDPKG_DEB=... -P check_package.cmake
foreach(var CPACK_CONFIG WORK_DIR EXPECTED DPKG_DEB)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_package: ${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${CPACK_CONFIG} -B ${WORK_DIR}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed (${status}):\n${out}\n${err}")
endif()
file(GLOB packages ${WORK_DIR}/quvex_*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one quvex_*.deb in ${WORK_DIR}, found: ${packages}\n${out}")
endif()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages}
  RESULT_VARIABLE status OUTPUT_VARIABLE listing ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed: ${err}")
endif()
execute_process(COMMAND ${DPKG_DEB} --field ${packages} Package Version Depends
  OUTPUT_VARIABLE fields)

string(REPLACE "," ";" expected "${EXPECTED}")
set(missing)
foreach(path ${expected})
  # Listing lines end in " ./usr/<path>".
  string(FIND "${listing}" " ./usr/${path}\n" at)
  if(at EQUAL -1)
    list(APPEND missing ${path})
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "the package lacks: ${missing}\nlisting:\n${listing}")
endif()
if(NOT fields MATCHES "Package: quvex\n" OR NOT fields MATCHES "Version: 2014\\.6\\.9")
  message(FATAL_ERROR "unexpected control fields:\n${fields}")
endif()
# dpkg-shlibdeps fills Depends with the C++ runtime at least.
if(NOT fields MATCHES "Depends:[^\n]*libstdc\\+\\+6")
  message(FATAL_ERROR "Depends lacks the C++ runtime:\n${fields}")
endif()
message(STATUS "package ${packages} holds: ${expected}")
file(REMOVE_RECURSE ${WORK_DIR})
