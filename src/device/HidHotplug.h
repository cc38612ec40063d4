#pragma once

#include "device/HidDevice.h"

#include <functional>
#include <string_view>

namespace kb {

// Writes the keyboard logic's connection value: the number of handles opened when a keyboard
// arrived, 0 when it left, kConnectionRefused when it is there but may not be opened
// (delivered to the logic itself and every linked value, hooks called on change).
using ConnectionWriter = std::function<void(int connection)>;

inline constexpr int kConnectionRefused = -1;

// Opens the first keyboard interface present, other than one that is just leaving. Returns the
// connection value for it: the handles opened, kConnectionRefused, or 0 when there is none.
int openPresentKeyboard(HidDevice& device, std::string_view gone = {});

// A device arrival: when the path is a keyboard's (hot-plug rule) and no other keyboard is in
// use, opens it and writes 1 (or kConnectionRefused). A second keyboard plugged in while one is
// in use is left alone. Returns whether a handle opened.
bool onHidArrival(HidDevice& device, std::string_view path,
                  const ConnectionWriter& writeConnection);

// A device removal: when the path is the keyboard in use, closes the device and writes 0;
// when another keyboard of the model is still plugged in, connects to that one. The removal
// of a keyboard not in use changes nothing.
void onHidRemoval(HidDevice& device, std::string_view path,
                  const ConnectionWriter& writeConnection);

}  // namespace kb
