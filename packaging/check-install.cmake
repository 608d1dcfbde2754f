# Installs the build into a temporary root (DESTDIR) and builds the Debian package, then
# checks that both hold the programs, the desktop entry, the icon and the udev rule, and that
# the package depends on the Qt run time.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P check-install.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR}/root ${WORK_DIR}/package)

set(expected
    usr/bin/quorda
    usr/bin/quorda-cli
    usr/bin/quorda-sim
    usr/share/applications/quorda.desktop
    usr/share/icons/hicolor/scalable/apps/quorda.svg
    usr/lib/udev/rules.d/60-quorda.rules
    usr/share/doc/quordaread/copyright
    usr/share/doc/quordaread/changelog.gz
    usr/share/man/man1/quorda.1.gz
    usr/share/man/man1/quorda-cli.1.gz
    usr/share/man/man1/quorda-sim.1.gz)

# The adapters installers buy: each vendor:product pair must be in the rule.
file(READ ${CMAKE_CURRENT_LIST_DIR}/udev/60-quorda.rules rules)
foreach(id 0403:6001 0403:6014 0403:6015 067b:2303 067b:23a3 067b:23c3 067b:23d3 1a86:7523
           1a86:55d4 10c4:ea60 10c4:ea70)
    string(REPLACE ":" ";" pair ${id})
    list(GET pair 0 vendor)
    list(GET pair 1 product)
    if(NOT rules MATCHES "idVendor}==\"${vendor}\", ATTRS{idProduct}==\"[0-9a-f|]*${product}")
        message(FATAL_ERROR "the udev rule misses ${id}")
    endif()
endforeach()

execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}/root
            ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${error}")
endif()
foreach(path ${expected})
    if(NOT EXISTS ${WORK_DIR}/root/${path})
        message(FATAL_ERROR "not installed: /${path}")
    endif()
endforeach()
execute_process(COMMAND ${WORK_DIR}/root/usr/bin/quorda-cli --help
                RESULT_VARIABLE result OUTPUT_VARIABLE help ERROR_QUIET)
if(NOT result EQUAL 0 OR NOT help MATCHES "doctor")
    message(FATAL_ERROR "the installed quorda-cli does not run")
endif()

execute_process(
    COMMAND cpack -G DEB -B ${WORK_DIR}/package
    WORKING_DIRECTORY ${BUILD_DIR}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE error)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cpack failed: ${output}${error}")
endif()
file(GLOB debs ${WORK_DIR}/package/*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb, found: ${debs}")
endif()
execute_process(COMMAND dpkg-deb --field ${debs} Package Depends
                OUTPUT_VARIABLE fields RESULT_VARIABLE result)
if(NOT result EQUAL 0 OR NOT fields MATCHES "Package: quordaread"
   OR NOT fields MATCHES "libqt6serialport6" OR NOT fields MATCHES "libqt6widgets6")
    message(FATAL_ERROR "package fields: ${fields}")
endif()
execute_process(COMMAND dpkg-deb --contents ${debs} OUTPUT_VARIABLE contents)
foreach(path ${expected})
    if(NOT contents MATCHES "\\./${path}\n")
        message(FATAL_ERROR "not in the package: /${path}")
    endif()
endforeach()
# The C library comes through dpkg-shlibdeps, with every other library the programs link.
if(NOT fields MATCHES "libc6 \\(>=")
    message(FATAL_ERROR "no libc dependency: ${fields}")
endif()
# Lintian, when installed, finds no error (warnings are for the maintainer to weigh).
find_program(LINTIAN lintian)
if(LINTIAN)
    execute_process(COMMAND ${LINTIAN} --no-tag-display-limit ${debs}
                    OUTPUT_VARIABLE findings ERROR_VARIABLE lintianError RESULT_VARIABLE result)
    # Exit code 2 is lintian itself failing: a check that did not run must not pass.
    if(result GREATER 1)
        message(FATAL_ERROR "lintian did not run (${result}): ${lintianError}")
    endif()
    if(findings MATCHES "(^|\n)E: ")
        message(FATAL_ERROR "lintian errors:\n${findings}")
    endif()
    message(STATUS "lintian:\n${findings}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed and packaged: ${debs}")
