# Installs the build into a fresh prefix and starts the installed program there: it must find
# its seed file, images, layouts and translations under the prefix, not in the build tree.
# Run as: cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} RESULT_VARIABLE installed
                OUTPUT_QUIET)
if(NOT installed EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${installed}")
endif()

foreach(expected
        bin/brindlet bin/brindlet-settings
        share/brindlet/BrindletDB.sql share/brindlet/images/green_button.png share/brindlet/layouts/EditingView.ui
        share/brindlet/translations/brindlet_en.qm share/brindlet/translations/brindlet_de.qm
        share/applications/org.brindlet.Brindlet.desktop share/applications/org.brindlet.Brindlet.Settings.desktop
        share/metainfo/org.brindlet.Brindlet.metainfo.xml
        share/icons/hicolor/scalable/apps/org.brindlet.Brindlet.svg
        share/icons/hicolor/48x48/apps/org.brindlet.Brindlet.png
        share/icons/hicolor/256x256/apps/org.brindlet.Brindlet.Settings.png
        share/man/man1/brindlet.1.gz)
    if(NOT EXISTS ${prefix}/${expected})
        message(FATAL_ERROR "not installed: ${expected}")
    endif()
endforeach()

execute_process(COMMAND ${prefix}/bin/brindlet --version OUTPUT_VARIABLE version RESULT_VARIABLE answered)
if(NOT answered EQUAL 0 OR NOT version MATCHES "^brindlet [0-9]")
    message(FATAL_ERROR "brindlet --version answered ${answered}: ${version}")
endif()

# A first start copies the installed seed file into the data folder; then it is stopped.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen --unset=DISPLAY --unset=WAYLAND_DISPLAY
            XDG_DATA_HOME=${WORK_DIR}/data XDG_CONFIG_HOME=${WORK_DIR}/config
            DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/brindlet-test-bus
            ${prefix}/bin/brindlet
    TIMEOUT 4 OUTPUT_QUIET ERROR_QUIET)
if(NOT EXISTS ${WORK_DIR}/data/Brindlet/BrindletDB.sql)
    message(FATAL_ERROR "the installed program made no working file from the installed seed")
endif()
message(STATUS "installed under ${prefix}; the installed program started from the installed seed")
