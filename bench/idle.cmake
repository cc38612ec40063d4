# Wake-ups of the process while a connected keyboard is left alone.
kb_timed_bench(idle_wakeups SOURCES idle_wakeups.cpp LIBS kb_keyboard kb_emulator)
