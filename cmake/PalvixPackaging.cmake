# Installs Palvix where a Linux desktop looks for its parts, and describes the Debian package that
# `cpack -G DEB` builds from that installation.
if(NOT TARGET palvix)
  return()
endif()

include(GNUInstallDirs)

set(PALVIX_RESOURCES ${PROJECT_SOURCE_DIR}/resources)
install(TARGETS palvix RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The programs palvix hands its command line to: beside it on Windows, in a private folder of
# programs elsewhere, as palvix looks for them.
if(WIN32)
  install(TARGETS palvix-editor palvix-pictures RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
else()
  install(TARGETS palvix-editor palvix-pictures RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/palvix)
endif()
if(UNIX AND NOT APPLE)
  install(FILES ${PALVIX_RESOURCES}/palvix.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PALVIX_RESOURCES}/palvix.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
  # The same icon drawn at twice the size, which desktops on high-DPI screens look for.
  install(FILES ${PALVIX_RESOURCES}/palvix@2x.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps RENAME palvix.png)
  # AppStream finds the metadata by the component's id.
  install(FILES ${PALVIX_METAINFO}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo RENAME org.orvendi.palvix.metainfo.xml)
  install(FILES ${PALVIX_RESOURCES}/palvix.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME palvix.xml)
endif()

set(CPACK_PACKAGE_NAME palvix)
set(CPACK_PACKAGE_VENDOR Orvendi)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for 256-colour RGB565 palettes")
set(CPACK_PACKAGE_DESCRIPTION
    "Palvix opens the 512-byte .col and .pl palette files that hold 256 colours as 16-bit RGB565 \
values, shows them as a swatch grid and a list, recolours and rescales marked entries, and saves \
the palette in the same format. Its interface is in Russian.")
set(CPACK_PACKAGE_CONTACT Orvendi)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# dpkg-shlibdeps adds the Qt 6 and C++ runtime libraries the program links against; Qt's own
# translations are data, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
# The windows' design fonts fall back to Liberation Sans and Liberation Mono.
# qt6-wayland lets it run as a native Wayland client.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")

include(CPack)
