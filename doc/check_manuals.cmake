# Checks the rendered manuals: each PDF has pages and its text holds the
# headings and symbols it should (a missing font or an empty render fails),
# and the HTML manual carries its title.
#
#   cmake -DDOC_DIR=... -DPDFTOTEXT=... -P check_manuals.cmake
foreach(var DOC_DIR PDFTOTEXT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_manuals: ${var} is not set")
  endif()
endforeach()

function(expect_text pdf)
  execute_process(COMMAND ${PDFTOTEXT} -enc UTF-8 ${DOC_DIR}/${pdf} -
    RESULT_VARIABLE status OUTPUT_VARIABLE text ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${pdf} cannot be read: ${err}")
  endif()
  foreach(wanted ${ARGN})
    string(FIND "${text}" "${wanted}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${pdf} lacks \"${wanted}\"")
    endif()
  endforeach()
endfunction()

expect_text(QUVEX-Users-Manual.pdf
  "QUVEX 2014 User's Manual" "1. Installing and starting" "9. Troubleshooting"
  "quvex plot FILE.qx6p" "Attempt to initialize DLL failed" "kN/m³"
  "3.5 The unit of every file, column and value" "10. The calculation package"
  "10.2 What a checker compares" "11. The methods: what each one uses"
  "2.9 The report, checked by hand" "2.11 The calculation package")
expect_text(QUVEX-Technical-Manual.pdf
  "QUVEX 2014 Technical Manual" "3.7 ICP-05" "10. References" "σ′v" "φ − 5°"
  "EM 1110-2-2906")

file(READ ${DOC_DIR}/QUVEX-Users-Manual.html html)
string(FIND "${html}" "<title>QUVEX 2014 User's Manual</title>" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the HTML manual has no title")
endif()

# The pictures drawn at build time (the first pile's 13 steps and five more
# windows) lie beside the HTML manual.
string(REGEX MATCHALL "pictures/[0-9a-z-]+\\.png" drawn "${html}")
list(REMOVE_DUPLICATES drawn)
list(LENGTH drawn count)
if(count LESS 18)
  message(FATAL_ERROR "the HTML manual shows ${count} of its 18 drawn pictures")
endif()
foreach(picture ${drawn})
  if(NOT EXISTS ${DOC_DIR}/${picture})
    message(FATAL_ERROR "the HTML manual's picture ${picture} is missing")
  endif()
endforeach()
