#include "platform/LocalRequestSocket.h"
#include "support/TempFolder.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>
#include <vector>

namespace kb::test {
namespace {

using namespace std::chrono_literals;

// A socket file as a copy that was killed leaves it: bound, never unlinked, nobody listening.
void leaveDeadSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ::close(fd);
}

TEST(LocalRequestSocket, EachConnectionIsOneRequestAndTheSocketIsTheUsersOnly) {
  TempFolder folder;
  const std::string path = (folder.path() / "kbconf.socket").string();
  leaveDeadSocket(path);
  EXPECT_FALSE(sendLocalRequest(path, 0ms)) << "nobody listens on a dead socket";

  {
    LocalRequestListener listener;
    std::string error;
    ASSERT_TRUE(listener.listen(path, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    EXPECT_EQ(listener.takeRequests(), 0) << "nothing waits, and taking does not block";
    EXPECT_TRUE(sendLocalRequest(path, 0ms));
    EXPECT_TRUE(sendLocalRequest(path, 0ms));
    EXPECT_EQ(listener.takeRequests(), 2);
    EXPECT_EQ(listener.takeRequests(), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "the listener removes its socket";
  EXPECT_FALSE(sendLocalRequest(path, 0ms));
}

// The copy that holds the lock may still be starting when a later copy asks.
TEST(LocalRequestSocket, ARequestWaitsForAListenerThatIsStillStarting) {
  TempFolder folder;
  const std::string path = (folder.path() / "kbconf.socket").string();
  LocalRequestListener listener;
  std::thread starting([&] {
    std::this_thread::sleep_for(200ms);
    std::string error;
    EXPECT_TRUE(listener.listen(path, error)) << error;
  });
  EXPECT_TRUE(sendLocalRequest(path, 5s));
  starting.join();
  EXPECT_EQ(listener.takeRequests(), 1);
}

// A copy that is stopped (or too busy to accept) leaves its requests in the listen backlog;
// once that is full, a request gives up at its deadline instead of blocking in connect().
TEST(LocalRequestSocket, AListenerThatTakesNoMoreConnectionsIsGivenUpOnAtTheDeadline) {
  TempFolder folder;
  const std::string path = (folder.path() / "kbconf.socket").string();
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 1), 0);  // never accepts
  std::vector<int> waiting;
  for (;;) {  // fill the backlog
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      ::close(fd);
      break;
    }
    waiting.push_back(fd);
    ASSERT_LT(waiting.size(), 100u);
  }

  auto answer = std::make_shared<std::promise<bool>>();
  std::future<bool> reached = answer->get_future();
  const auto started = std::chrono::steady_clock::now();
  // Detached: a request that blocks for ever must fail the test, not hang it.
  std::thread([answer, path] { answer->set_value(sendLocalRequest(path, 300ms)); }).detach();
  ASSERT_EQ(reached.wait_for(5s), std::future_status::ready) << "the request blocked";
  EXPECT_FALSE(reached.get());
  EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms) << "it kept trying until then";
  for (const int fd : waiting) ::close(fd);
  ::close(listener);
}

TEST(LocalRequestSocket, APathTooLongForASocketIsRefused) {
  LocalRequestListener listener;
  std::string error;
  const std::string path = "/tmp/" + std::string(200, 'k');
  EXPECT_FALSE(listener.listen(path, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(listener.fd(), -1);
  EXPECT_FALSE(sendLocalRequest(path, 0ms));
}

}  // namespace
}  // namespace kb::test
