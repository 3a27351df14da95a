// The replay file format, little-endian throughout:
//   "PLNKRPLY", format version (u32), game version (u16 length + bytes),
//   random seed (u32), start boost and cooldown (f32 each), start
//   velocities (f64 each), level seeds (u32 count + u32 each), final score
//   (f64), step count (u64), runs (u32 count + u8 input and u32 length
//   each), and a CRC-32 of everything before it.
#include "game/Replay.h"

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace plinkastrovenor::game {

namespace {

constexpr char kMagic[8] = {'P', 'L', 'N', 'K', 'R', 'P', 'L', 'Y'};
// Far above any real game (an hour of play is a few thousand runs); a
// damaged count cannot make the reader allocate without end.
constexpr uint64_t kMostSteps = 60ull * 60 * 60 * 24;  // a day of play
constexpr uint32_t kMostLevels = 1u << 16;
constexpr std::size_t kMostFileBytes = 64u << 20;

// The check sum is zlib's CRC-32 (the usual reflected polynomial 0xEDB88320).
uint32_t crc32Of(const std::string& bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  // zlib takes its lengths as uInt; a replay is far below that, but the
  // loop keeps the sum right whatever the size.
  for (std::size_t done = 0; done < bytes.size();) {
    const auto chunk = static_cast<uInt>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    crc = ::crc32(crc, data + done, chunk);
    done += chunk;
  }
  return static_cast<uint32_t>(crc);
}

class Writer {
 public:
  template <typename T>
  void number(T value) {
    static_assert(std::is_integral_v<T>);
    for (std::size_t k = 0; k < sizeof(T); ++k) {
      bytes_.push_back(static_cast<char>((static_cast<uint64_t>(value) >> (8 * k)) & 0xFFu));
    }
  }
  void real(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    number(bits);
  }
  void real(double value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    number(bits);
  }
  void raw(const char* data, std::size_t size) { bytes_.append(data, size); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Reads fields off the front of the bytes; any read past the end marks the
// whole read as cut short.
class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}
  template <typename T>
  T number() {
    T value = 0;
    if (!take(sizeof(T))) {
      return value;
    }
    for (std::size_t k = 0; k < sizeof(T); ++k) {
      value = static_cast<T>(value | (static_cast<T>(static_cast<uint8_t>(bytes_[at_ - sizeof(T) + k])) << (8 * k)));
    }
    return value;
  }
  float real32() {
    const uint32_t bits = number<uint32_t>();
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  double real64() {
    const uint64_t bits = number<uint64_t>();
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
  std::string text(std::size_t size) {
    if (!take(size)) {
      return {};
    }
    return bytes_.substr(at_ - size, size);
  }
  bool cutShort() const { return cutShort_; }
  std::size_t left() const { return bytes_.size() - at_; }
  std::size_t at() const { return at_; }

 private:
  bool take(std::size_t size) {
    if (cutShort_ || bytes_.size() - at_ < size) {
      cutShort_ = true;
      return false;
    }
    at_ += size;
    return true;
  }
  const std::string& bytes_;
  std::size_t at_ = 0;
  bool cutShort_ = false;
};

}  // namespace

void writeReplay(const Replay& replay, std::ostream& out) {
  Writer writer;
  writer.raw(kMagic, sizeof kMagic);
  writer.number(kReplayFormatVersion);
  const std::string version = replay.gameVersion.substr(0, 0xFFFF);
  writer.number(static_cast<uint16_t>(version.size()));
  writer.raw(version.data(), version.size());
  writer.number(replay.randomSeed);
  writer.real(replay.startBoost);
  writer.real(replay.startCooldown);
  writer.real(replay.startHorizontalVelocity);
  writer.real(replay.startVerticalVelocity);
  writer.number(static_cast<uint32_t>(replay.levelSeeds.size()));
  for (const uint32_t seed : replay.levelSeeds) {
    writer.number(seed);
  }
  writer.real(replay.finalScore);
  writer.number(static_cast<uint64_t>(replay.steps.size()));

  // Runs of equal input: held keys change a few times a second at most.
  std::vector<std::pair<uint8_t, uint32_t>> runs;
  for (const uint8_t input : replay.steps) {
    if (!runs.empty() && runs.back().first == input && runs.back().second < UINT32_MAX) {
      ++runs.back().second;
    } else {
      runs.emplace_back(input, 1u);
    }
  }
  writer.number(static_cast<uint32_t>(runs.size()));
  for (const auto& [input, length] : runs) {
    writer.number(input);
    writer.number(length);
  }
  const uint32_t check = crc32Of(writer.bytes());
  writer.number(check);
  out.write(writer.bytes().data(), static_cast<std::streamsize>(writer.bytes().size()));
}

std::variant<Replay, std::string> readReplay(std::istream& in) {
  std::string bytes;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > kMostFileBytes) {
      return std::string("far too large for a replay");
    }
  }
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    return std::string("not a replay file");
  }
  Reader reader(bytes);
  reader.text(sizeof kMagic);
  const uint32_t format = reader.number<uint32_t>();
  if (!reader.cutShort() && format != kReplayFormatVersion) {
    return "made for replay format " + std::to_string(format) + "; this game plays format " +
           std::to_string(kReplayFormatVersion);
  }
  Replay replay;
  replay.gameVersion = reader.text(reader.number<uint16_t>());
  replay.randomSeed = reader.number<uint32_t>();
  replay.startBoost = reader.real32();
  replay.startCooldown = reader.real32();
  replay.startHorizontalVelocity = reader.real64();
  replay.startVerticalVelocity = reader.real64();
  const uint32_t levelCount = reader.number<uint32_t>();
  if (levelCount > kMostLevels || levelCount > reader.left() / 4) {
    return std::string(reader.cutShort() ? "cut short" : "damaged (level count)");
  }
  for (uint32_t k = 0; k < levelCount; ++k) {
    replay.levelSeeds.push_back(reader.number<uint32_t>());
  }
  replay.finalScore = reader.real64();
  const uint64_t stepCount = reader.number<uint64_t>();
  const uint32_t runCount = reader.number<uint32_t>();
  if (reader.cutShort()) {
    return std::string("cut short");
  }
  if (stepCount > kMostSteps || runCount > reader.left() / 5) {
    return std::string(runCount > reader.left() / 5 ? "cut short" : "damaged (step count)");
  }
  replay.steps.reserve(static_cast<std::size_t>(stepCount));
  for (uint32_t k = 0; k < runCount; ++k) {
    const uint8_t input = reader.number<uint8_t>();
    const uint32_t length = reader.number<uint32_t>();
    if (length > stepCount - replay.steps.size()) {
      return std::string("damaged (more steps than it holds)");
    }
    replay.steps.insert(replay.steps.end(), length, input);
  }
  const std::size_t checkedBytes = reader.at();
  const uint32_t check = reader.number<uint32_t>();
  if (reader.cutShort()) {
    return std::string("cut short");
  }
  if (reader.left() != 0 || replay.steps.size() != stepCount ||
      crc32Of(bytes.substr(0, checkedBytes)) != check) {
    return std::string("damaged (its check sum does not match)");
  }
  return replay;
}

std::variant<Replay, std::string> readReplayFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    return "Cannot play replay " + path + ": " + std::strerror(errno);
  }
  auto result = readReplay(file);
  if (auto* error = std::get_if<std::string>(&result)) {
    return "Cannot play replay " + path + ": " + *error;
  }
  return result;
}

}  // namespace plinkastrovenor::game
