/*
 * Plugs the member emulator into the member backend; open() opens it by its path.
 */
#include "emulator/InProcessKeyboard.h"

#include "device/HidDiscovery.h"

namespace kb {

InProcessKeyboard::InProcessKeyboard() { backend.plug(kInProcessKeyboardPath, &emulator); }

int InProcessKeyboard::open() { return openHidDevice(device, kInProcessKeyboardPath); }

}  // namespace kb
