# The program a conversion runs in loads Qt Core alone: Qt Gui and the widgets are for the
# window, which palvix hands to palvix-editor. The picture modes' program loads Qt Gui for its
# image readers, and never the widgets.
# -DPALVIX=<program> -DREADELF=<readelf> -DPICTURES=<palvix-pictures>
execute_process(COMMAND ${READELF} -d ${PALVIX} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "readelf -d ${PALVIX} failed")
endif()
if(NOT dynamic MATCHES "libQt6Core")
  message(SEND_ERROR "palvix does not load Qt Core, so this check reads the wrong thing:\n${dynamic}")
endif()
foreach(library libQt6Gui libQt6Widgets libGL libEGL libxkbcommon libfontconfig)
  if(dynamic MATCHES "${library}")
    message(SEND_ERROR "palvix loads ${library} at every start:\n${dynamic}")
  endif()
endforeach()

execute_process(COMMAND ${READELF} -d ${PICTURES} RESULT_VARIABLE result OUTPUT_VARIABLE dynamic)
if(NOT result EQUAL 0 OR NOT dynamic MATCHES "libQt6Gui")
  message(SEND_ERROR "palvix-pictures does not load Qt Gui, so this check reads the wrong thing:\n"
                     "${dynamic}")
endif()
if(dynamic MATCHES "libQt6Widgets")
  message(SEND_ERROR "palvix-pictures loads the widgets:\n${dynamic}")
endif()
