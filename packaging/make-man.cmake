# Writes a manual page (section 1, gzip-compressed) from a program's --help, so that the page
# says what the program says and never goes stale.
# cmake -DPROGRAM=... -DNAME=... -DSUMMARY=... -DVERSION=... -DOUTPUT=....1.gz -P make-man.cmake
# The sanitizer tree's programs report leaks at exit (Qt's --help exits from inside the
# parser); that is no reason to fail the build.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
                        ${PROGRAM} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE result ERROR_QUIET)
if(NOT result EQUAL 0 OR help STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} --help gave no help (${result})")
endif()
# Qt names the program by the path it was started from: the page names it as installed.
string(REPLACE "${PROGRAM}" "${NAME}" help "${help}")
# roff: a backslash is written as \e; a line starting with "." or "'" would be a request.
string(REPLACE "\\" "\\e" help "${help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(TOUPPER "${NAME}" upper)
set(page ".TH ${upper} 1 \"\" \"QuordaRead ${VERSION}\" \"User Commands\"
.SH NAME
${NAME} \\- ${SUMMARY}
.SH DESCRIPTION
.nf
${help}.fi
")
get_filename_component(dir ${OUTPUT} DIRECTORY)
string(REGEX REPLACE "\\.gz$" "" plain ${OUTPUT})
file(WRITE ${plain} "${page}")
execute_process(COMMAND gzip -9nf ${plain} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "gzip ${plain} failed")
endif()
