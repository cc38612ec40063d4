# Installs the build into DESTDIR with the prefix /usr, then checks that each file the desktop
# looks up is there and that appstreamcli accepts the installed tree (the metainfo, the
# .desktop entry it launches and its icon together).
file(REMOVE_RECURSE ${DESTDIR})
set(ENV{DESTDIR} ${DESTDIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(file
    bin/kbconf
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/64x64/apps/${APP_ID}.png
    share/icons/hicolor/128x128/apps/${APP_ID}.png
    share/man/man1/kbconf.1
    share/bash-completion/completions/kbconf
    lib/udev/rules.d/70-kbconf.rules)
  if(NOT EXISTS ${DESTDIR}/usr/${file})
    message(FATAL_ERROR "not installed: /usr/${file}")
  endif()
endforeach()
execute_process(COMMAND appstreamcli validate-tree --no-net ${DESTDIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed:\n${output}")
endif()
