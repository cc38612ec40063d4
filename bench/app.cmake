# Wake-ups of the whole program left alone with the keyboard connected (runs under umockdev).
if(KBCONF_UI)
  kb_bench(app_idle SOURCES app_idle.cpp LIBS kb_app kb_hid_testbed)
  if(TARGET app_idle)
    target_include_directories(app_idle PRIVATE ${PROJECT_SOURCE_DIR})
    kb_with_uires(app_idle)
  endif()
endif()
