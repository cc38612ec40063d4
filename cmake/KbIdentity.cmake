# The keyboard's USB identity, set in one place: the vendor and product ids, four hex digits
# each. The matcher's constants, the udev rule, the metainfo's modalias and the doctor's checks
# are all made from these two values.
if(NOT CMAKE_SCRIPT_MODE_FILE)
  set(KBCONF_VENDOR_ID "1209" CACHE STRING "USB vendor id of the keyboard (four hex digits)")
  set(KBCONF_PRODUCT_ID "0001" CACHE STRING "USB product id of the keyboard (four hex digits)")
endif()

# The application's reverse-DNS id, read from the one header that names it: the name of the
# .desktop file, the icon and the metainfo.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../src/records/AppIdentity.h kbAppIdLine
     REGEX "kAppId = \"")
string(REGEX REPLACE ".*kAppId = \"([^\"]+)\".*" "\\1" KBCONF_APP_ID "${kbAppIdLine}")
if(NOT KBCONF_APP_ID MATCHES "^[A-Za-z0-9_.-]+$")
  message(FATAL_ERROR "no application id found in src/records/AppIdentity.h")
endif()

# kb_identity_variables(vendor product): checks the two ids and sets, in the caller's scope,
# KB_VENDOR / KB_PRODUCT (lower case, as sysfs and udev write them) and KB_VENDOR_UPPER /
# KB_PRODUCT_UPPER (upper case, as a USB modalias writes them).
function(kb_identity_variables vendor product)
  foreach(id IN ITEMS "${vendor}" "${product}")
    if(NOT id MATCHES "^[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]$")
      message(FATAL_ERROR "USB id \"${id}\" is not four hex digits (KBCONF_VENDOR_ID, KBCONF_PRODUCT_ID)")
    endif()
  endforeach()
  string(TOLOWER "${vendor}" lowerVendor)
  string(TOLOWER "${product}" lowerProduct)
  string(TOUPPER "${vendor}" upperVendor)
  string(TOUPPER "${product}" upperProduct)
  set(KB_VENDOR ${lowerVendor} PARENT_SCOPE)
  set(KB_PRODUCT ${lowerProduct} PARENT_SCOPE)
  set(KB_VENDOR_UPPER ${upperVendor} PARENT_SCOPE)
  set(KB_PRODUCT_UPPER ${upperProduct} PARENT_SCOPE)
endfunction()

# kb_write_identity(vendor product template output): configure_file with the identity's
# variables (@KB_VENDOR@, @KB_PRODUCT@, @KB_VENDOR_UPPER@, @KB_PRODUCT_UPPER@, @KBCONF_APP_ID@).
function(kb_write_identity vendor product template output)
  kb_identity_variables("${vendor}" "${product}")
  configure_file(${template} ${output} @ONLY)
endfunction()

# kb_configure_identity(template output): the same for the build's identity.
function(kb_configure_identity template output)
  kb_write_identity("${KBCONF_VENDOR_ID}" "${KBCONF_PRODUCT_ID}" ${template} ${output})
endfunction()
