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
    usr/lib/udev/rules.d/60-quorda.rules)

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
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed and packaged: ${debs}")
