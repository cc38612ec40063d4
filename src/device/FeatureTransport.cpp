/*
 * Moves command payloads through feature reports in chunks of at most 512 bytes. A write sends
 * consecutive frames with increasing offsets. A read sends a zero-filled request frame for each
 * chunk and accepts the answer only if its header echoes the request. Every single transfer holds
 * reportLock and will not start while a handle change is waiting.
 */
#include "device/FeatureTransport.h"

#include "device/FeatureCommand.h"
#include "device/FeatureReport.h"

#include <algorithm>
#include <cstring>

namespace kb {
namespace {

std::uint16_t chunkOf(std::uint32_t remaining) {
  // For 1300 bytes the chunks are 512, 512 and 276.
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(remaining, kFrameDataSize));
}

// A transfer does not start while the handles wait to be replaced or closed.
bool sendReport(HidDevice& device, const FeatureReport& report) {
  // The check is made before the lock is taken, so a transfer that is already past it may still
  // wait behind a handle change.
  if (device.handleChangesWaiting.load() > 0) return false;
  std::lock_guard lock(device.reportLock);
  return device.writeHandle && device.backend.setFeature(*device.writeHandle, report);
}

bool fetchReport(HidDevice& device, FeatureReport& report) {
  if (device.handleChangesWaiting.load() > 0) return false;
  std::lock_guard lock(device.reportLock);
  // The report ID has to be 0 before the get.
  report[0] = 0;
  return device.readHandle && device.backend.getFeature(*device.readHandle, report);
}

}  // namespace

std::uint32_t writeFeatureCommand(HidDevice& device, const void* payload, std::uint8_t command,
                                  unsigned index, std::uint32_t offset, std::uint32_t length) {
  if (index > kMaxCommandIndex) return 0;
  const auto* source = static_cast<const std::uint8_t*>(payload);
  FrameHeader header{offset, 0, command, static_cast<std::uint8_t>(index)};
  std::uint32_t sent = 0;
  // A do-while, so a length of 0 still sends one frame whose length field is 0.
  do {
    FeatureReport report{};
    header.length = chunkOf(length - sent);
    writeFrameHeader(report, header);
    // Without a payload the data bytes stay as the zeroed report left them.
    if (source) std::memcpy(frameData(report).data(), source + sent, header.length);
    if (!sendReport(device, report)) break;
    header.offset += header.length;
    sent += header.length;
  } while (sent < length);
  return sent;
}

std::uint32_t readFeatureCommand(HidDevice& device, std::uint8_t command, unsigned index,
                                 void* destination, std::uint32_t length) {
  if (index > kMaxCommandIndex) return 0;
  auto* target = static_cast<std::uint8_t*>(destination);
  const std::uint8_t request = command | kReadRequestBit;
  std::uint32_t received = 0;
  do {
    const std::uint16_t chunk = chunkOf(length - received);
    // The request is a frame carrying offset `received` and length `chunk`, with zero data.
    if (writeFeatureCommand(device, nullptr, request, index, received, chunk) == 0) break;
    FeatureReport answer{};
    if (!fetchReport(device, answer)) break;
    const FrameHeader echo = readFrameHeader(answer);
    // The answer's length field is not compared; `chunk` bytes are copied whatever it says.
    if (echo.command != request || echo.offset != received || echo.index != index) break;
    // `destination` must have room for `length` bytes.
    std::memcpy(target + received, frameData(answer).data(), chunk);
    received += chunk;
  } while (received < length);
  return received;
}

}  // namespace kb
