# The longest stall of the UI thread's event loop while the keyboard is busy.
if(KBCONF_UI)
  kb_timed_bench(ui_stall SOURCES ui_stall.cpp LIBS kb_toolkit kb_keyboard kb_emulator)
endif()
