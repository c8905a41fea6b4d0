# Installs the built program into a scratch DESTDIR under the /usr prefix and checks that every
# part lands where a Linux desktop looks for it, and that the installed program runs.
# -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder>
# -DVERSION=<project version>
# [-DAPPSTREAMCLI=<appstreamcli>] [-DUPDATE_MIME_DATABASE=<update-mime-database>]
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${WORK_DIR}
          ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix /usr
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${output}")
endif()

set(root ${WORK_DIR}/usr)
foreach(part
    bin/palvix
    libexec/palvix/palvix-editor
    libexec/palvix/palvix-pictures
    share/applications/palvix.desktop
    share/icons/hicolor/32x32/apps/palvix.png
    share/icons/hicolor/64x64/apps/palvix.png
    share/metainfo/org.orvendi.palvix.metainfo.xml
    share/mime/packages/palvix.xml)
  if(NOT EXISTS ${root}/${part})
    message(SEND_ERROR "not installed: ${part}")
  endif()
endforeach()

execute_process(COMMAND ${root}/bin/palvix --version
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR NOT output STREQUAL "Palvix ${VERSION}\n")
  message(SEND_ERROR "the installed program does not run as version ${VERSION} (${result}): "
                     "${output}${errors}")
endif()

# The installed palvix finds the installed window program: with no platform it can start, the
# window program is what fails, naming the missing platform, not palvix failing to find it.
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=no-such-platform
                        ${root}/bin/palvix palette.col
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(result EQUAL 0 OR errors MATCHES "palvix-editor" OR NOT errors MATCHES "no-such-platform")
  message(SEND_ERROR "the installed palvix did not hand the window over (${result}): ${errors}")
endif()

# And the picture modes' program: a picture that is not there is what fails, named in Russian.
execute_process(COMMAND ${root}/bin/palvix --make-palette --export-filename=${WORK_DIR}/made.col
                        ${WORK_DIR}/no-such-picture.png
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 1 OR errors MATCHES "palvix-pictures" OR
   NOT errors MATCHES "Файл «no-such-picture.png» не найден")
  message(SEND_ERROR "the installed palvix did not hand the picture modes over (${result}): "
                     "${errors}")
endif()

# The metadata's release is the same version.
file(READ ${root}/share/metainfo/org.orvendi.palvix.metainfo.xml metainfo)
string(FIND "${metainfo}" "<release version=\"${VERSION}\"" release)
if(release EQUAL -1)
  message(SEND_ERROR "the installed metadata names no release ${VERSION}:\n${metainfo}")
endif()

# The desktop entry, the icon and the metadata must also agree with one another.
if(APPSTREAMCLI)
  execute_process(COMMAND ${APPSTREAMCLI} validate-tree --no-net ${WORK_DIR}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(SEND_ERROR "appstreamcli validate-tree failed:\n${output}")
  endif()
endif()

# The palette type must be one the shared MIME database accepts.
if(UPDATE_MIME_DATABASE)
  set(mime ${WORK_DIR}/mime-check)
  file(COPY ${root}/share/mime/packages DESTINATION ${mime})
  execute_process(COMMAND ${UPDATE_MIME_DATABASE} ${mime}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  file(READ ${mime}/globs2 globs)
  if(NOT result EQUAL 0 OR NOT globs MATCHES "application/x-palvix-palette:\\*\\.col")
    message(SEND_ERROR "update-mime-database did not take the palette type:\n${output}")
  endif()
endif()
