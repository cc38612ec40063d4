# Makes the files that carry the keyboard's ids for another keyboard (046D:C52B), as a build
# with KBCONF_VENDOR_ID and KBCONF_PRODUCT_ID set would, and checks that the new ids, and only
# they, reach the matcher's constants, the udev rule and the metainfo's modalias.
include(${SOURCE}/cmake/KbIdentity.cmake)
file(REMOVE_RECURSE ${OUT})
set(files
  "src/device/KeyboardIdentity.h.in|KeyboardIdentity.h|kKeyboardVendorId = 0x046d|kKeyboardProductId = 0xc52b"
  "src/platform/70-kbconf.rules.in|70-kbconf.rules|ATTRS{idVendor}==\"046d\", ATTRS{idProduct}==\"c52b\"|ENV{ID_VENDOR_ID}==\"046d\", ENV{ID_MODEL_ID}==\"c52b\""
  "dist/${KBCONF_APP_ID}.metainfo.xml.in|metainfo.xml|<modalias>usb:v046DpC52Bd*</modalias>|<id>${KBCONF_APP_ID}</id>")
foreach(entry IN LISTS files)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 template)
  list(GET parts 1 output)
  list(SUBLIST parts 2 -1 expected)
  kb_write_identity(046D C52B ${SOURCE}/${template} ${OUT}/${output})
  file(READ ${OUT}/${output} text)
  foreach(want IN LISTS expected)
    string(FIND "${text}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${output} made for 046D:C52B lacks: ${want}\n${text}")
    endif()
  endforeach()
  if(text MATCHES "1209|@KB_")
    message(FATAL_ERROR "${output} made for 046D:C52B still names another id:\n${text}")
  endif()
endforeach()
