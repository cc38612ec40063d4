/*
 * Gets a command its way to the keyboard. Each round it first asks the running window and then
 * tries the owner lock, until one of them answers or `patience` runs out. When the lock is taken
 * here, the returned LocalKeyboard keeps the lock for as long as it lives.
 */
#include "control/KeyboardOwner.h"

#include "control/HeadlessSession.h"
#include "platform/LinuxHidBackend.h"
#include "platform/OwnerLock.h"

#include <thread>

namespace kb {
namespace {

// The keyboard opened by this process, under the owner lock; closed before the lock goes.
class LocalKeyboard final : public OpenKeyboard {
 public:
  explicit LocalKeyboard(std::unique_ptr<OwnerLock> lock) : lock_(std::move(lock)) {}
  KeyboardAccess& access() override { return session_.control(); }

 private:
  // Declared before backend_ and session_, so it is destroyed after them: the session and backend
  // are gone before the lock is released.
  std::unique_ptr<OwnerLock> lock_;
  LinuxHidBackend backend_;
  // Bound to backend_, which is declared just above and so is constructed first.
  HeadlessSession session_{backend_};
};

}  // namespace

std::unique_ptr<OpenKeyboard> reachKeyboard(
    const std::filesystem::path& lockPath,
    const std::function<std::unique_ptr<OpenKeyboard>()>& askWindow,
    std::chrono::milliseconds patience, ControlAnswer& failure) {
  // Without a lock path the window is not asked either; the call fails at once.
  if (lockPath.empty()) {
    failure = {ExitCode::NotAnswering, "there is no private runtime folder for the owner lock"};
    return nullptr;
  }
  auto lock = std::make_unique<OwnerLock>(lockPath);
  const auto until = std::chrono::steady_clock::now() + patience;
  for (;;) {
    // The window is asked first in every round, so a window that comes up during the wait is used
    // instead of the lock.
    if (std::unique_ptr<OpenKeyboard> window = askWindow ? askWindow() : nullptr) return window;
    if (lock->tryAcquire()) return std::make_unique<LocalKeyboard>(std::move(lock));
    // The deadline is checked only after both tries, so a patience of 0 still makes one round
    // without sleeping.
    if (std::chrono::steady_clock::now() >= until) break;
    // With a patience of 1000 ms this makes about 20 rounds.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  failure = {ExitCode::NotAnswering,
             "another process holds the keyboard and kbconf's window does not answer"};
  return nullptr;
}

}  // namespace kb
