# Builds the Debian package with CPack and checks its dependencies and contents.
# -DBUILD_DIR=<build tree> -DWORK_DIR=<scratch folder> -DCPACK=<cpack> -DDPKG_DEB=<dpkg-deb>
# -DVERSION=<project version>
file(REMOVE_RECURSE ${WORK_DIR})
# The build tree's install script is run directly: left to itself, cpack would first bring the
# whole build tree up to date, which is the build's job and not this check's.
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                        -D CPACK_INSTALL_CMAKE_PROJECTS=
                        -D CPACK_INSTALL_SCRIPTS=${BUILD_DIR}/cmake_install.cmake
                        -D CPACK_INSTALL_PREFIX=/usr
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package, found: ${packages}")
endif()

execute_process(COMMAND ${DPKG_DEB} --field ${packages} Package Version Section Depends Recommends
                OUTPUT_VARIABLE fields RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${packages}")
endif()
foreach(expected
    "Package: palvix\n" "Version: ${VERSION}\n" "Section: graphics\n"
    "libqt6core6" "libqt6gui6" "libqt6widgets6" "libstdc\\+\\+6" "qt6-translations-l10n"
    "Recommends: [^\n]*qt6-wayland")
  if(NOT fields MATCHES "${expected}")
    message(SEND_ERROR "the package's control fields lack ${expected}:\n${fields}")
  endif()
endforeach()

execute_process(COMMAND ${DPKG_DEB} --contents ${packages} OUTPUT_VARIABLE contents)
foreach(part
    usr/bin/palvix
    usr/libexec/palvix/palvix-editor
    usr/libexec/palvix/palvix-pictures
    usr/share/applications/palvix.desktop
    usr/share/icons/hicolor/32x32/apps/palvix.png
    usr/share/icons/hicolor/64x64/apps/palvix.png
    usr/share/metainfo/org.orvendi.palvix.metainfo.xml
    usr/share/mime/packages/palvix.xml)
  if(NOT contents MATCHES " \\./${part}\n")
    message(SEND_ERROR "the package lacks ${part}:\n${contents}")
  endif()
endforeach()
