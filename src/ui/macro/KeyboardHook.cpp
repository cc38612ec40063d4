#include "ui/macro/KeyboardHook.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>

#include <algorithm>
#include <memory>
#include <vector>

#include "ui/macro/EvdevKeyMap.h"

namespace kb {
namespace {

// X11 and Wayland report the evdev key code plus 8.
constexpr std::uint32_t kNativeScanCodeOffset = 8;

std::vector<KeyHookListener*>& listeners() {
  static std::vector<KeyHookListener*> registry;
  return registry;
}

bool anyListenerClaimsPresses() {
  return std::any_of(listeners().begin(), listeners().end(),
                     [](const KeyHookListener* l) { return l->claimsKeyPresses(); });
}

// Offers an event to the listeners in order; true when one claimed it. The list is copied, as
// a listener may change the registry while it handles the event.
bool offer(int message, const KeyHookEvent& record) {
  const std::vector<KeyHookListener*> current = listeners();
  for (KeyHookListener* listener : current) {
    if (std::find(listeners().begin(), listeners().end(), listener) == listeners().end()) continue;
    if (listener->onKeyEvent(message, record)) return true;
  }
  return false;
}

class HookFilter final : public QObject {
 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride) {
      if (!anyListenerClaimsPresses()) return false;
      event->accept();
      return true;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    // Every key event reaches a window first; the window hands it to its focused control,
    // which would let the filter see it again.
    if (!receiver->isWindowType()) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!offer(KeyboardHook::messageOf(*key), KeyboardHook::recordOf(*key))) return false;
    event->accept();
    return true;
  }
};

std::unique_ptr<HookFilter>& filter() {
  static std::unique_ptr<HookFilter> installedFilter;
  return installedFilter;
}

}  // namespace

bool KeyboardHook::install() {
  if (filter()) return true;
  if (!QCoreApplication::instance()) return false;
  filter() = std::make_unique<HookFilter>();
  QCoreApplication::instance()->installEventFilter(filter().get());
  return true;
}

bool KeyboardHook::remove() {
  if (!filter()) return false;
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(filter().get());
  filter().reset();
  return true;
}

bool KeyboardHook::installed() { return filter() != nullptr; }

void KeyboardHook::addListener(KeyHookListener* listener) { listeners().push_back(listener); }

bool KeyboardHook::removeListener(KeyHookListener* listener) {
  auto& registry = listeners();
  auto it = std::find(registry.begin(), registry.end(), listener);
  if (it == registry.end()) return false;
  registry.erase(it);
  return true;
}

int KeyboardHook::messageOf(const QKeyEvent& event) {
  // X11 repeats a held key as release and press pairs; a low-level hook sees only the
  // repeated presses.
  if (event.type() == QEvent::KeyRelease) return event.isAutoRepeat() ? KeyHookOther : KeyHookKeyUp;
  if (event.type() == QEvent::KeyPress) return KeyHookKeyDown;
  return KeyHookOther;
}

KeyHookEvent KeyboardHook::recordOf(const QKeyEvent& event) {
  KeyHookEvent record;
  const std::uint32_t native = event.nativeScanCode();
  if (native < kNativeScanCodeOffset) return record;
  if (const auto key = hookKeyForEvdev(native - kNativeScanCodeOffset)) {
    record.virtualKey = key->virtualKey;
    record.scanCode = key->scanCode;
    record.flags = key->extended ? KeyHookEvent::kExtendedFlag : 0;
  }
  return record;
}

}  // namespace kb
