// The replay file format, little-endian throughout:
//   "PLNKRPLY", format version (u32), game version (u16 length + bytes),
//   the day played and the daily challenge's day (u32 YYYYMMDD each, 0 for
//   none; from format 2 on), random seed (u32), start boost and cooldown (f32 each), start
//   velocities (f64 each), level seeds (u32 count + u32 each), final score
//   (f64), step count (u64), runs (u32 count + u8 input and u32 length
//   each), and a CRC-32 of everything before it.
#include "game/Replay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <sstream>

#include "game/Rules.h"

namespace plinkastrovenor::game {

namespace {

constexpr char kMagic[8] = {'P', 'L', 'N', 'K', 'R', 'P', 'L', 'Y'};
// Far above any real game (an hour of play is a few thousand runs); a
// damaged count cannot make the reader allocate without end.
constexpr uint32_t kMostLevels = 1u << 16;
constexpr std::size_t kMostFileBytes = 64u << 20;
// The controls' top sideways and vertical speed: no ship a game starts
// with moves faster.
constexpr double kMostSideSpeed = 10.0;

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

// Why a start value is not one a game can have, or nothing.
std::optional<std::string> outOfRange(const char* what, double value, double low, double high) {
  if (std::isfinite(value) && value >= low && value <= high) {
    return std::nullopt;
  }
  std::ostringstream reason;
  reason << "damaged (" << what << " " << value << " is not between " << low << " and " << high << ")";
  return reason.str();
}

// The start values of a replay from anyone: a game given a boost, cooldown
// or velocity out of range, or a score that is not a number, plays on far
// from anything the game itself could have recorded.
std::optional<std::string> startValueProblem(const Replay& replay) {
  for (const auto& problem :
       {outOfRange("start boost", replay.startBoost, 0.0, 1.0),
        outOfRange("start cooldown", replay.startCooldown, 0.0, kLaserCooldown),
        outOfRange("start sideways velocity", replay.startHorizontalVelocity, -kMostSideSpeed, kMostSideSpeed),
        outOfRange("start vertical velocity", replay.startVerticalVelocity, -kMostSideSpeed, kMostSideSpeed)}) {
    if (problem) {
      return problem;
    }
  }
  for (const auto& [what, day] : {std::pair{"day played", replay.playedOn},
                                  std::pair{"daily challenge's day", replay.challengeDay}}) {
    const uint32_t month = day / 100 % 100;
    const uint32_t date = day % 100;
    if (day != 0 && (day > 99991231u || month < 1 || month > 12 || date < 1 || date > 31)) {
      return "damaged (" + std::string(what) + " " + std::to_string(day) + " is not a date)";
    }
  }
  if (!std::isfinite(replay.finalScore) || replay.finalScore < 0.0) {
    std::ostringstream reason;
    reason << "damaged (final score " << replay.finalScore << " is not a finite number of 0 or more)";
    return reason.str();
  }
  return std::nullopt;
}

// What a path that is not a regular file names instead.
std::string notARegularFile(mode_t mode) {
  if (S_ISFIFO(mode)) {
    return "not a regular file (a named pipe)";
  }
  if (S_ISDIR(mode)) {
    return "not a regular file (a directory)";
  }
  if (S_ISCHR(mode) || S_ISBLK(mode)) {
    return "not a regular file (a device)";
  }
  if (S_ISSOCK(mode)) {
    return "not a regular file (a socket)";
  }
  return "not a regular file";
}

// Closes a file descriptor when it goes.
class OpenFile {
 public:
  explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
  ~OpenFile() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int descriptor() const { return descriptor_; }

 private:
  int descriptor_;
};

// Reads the whole of the regular file at path into bytes; why it cannot be
// a replay, or nothing.
std::optional<std::string> readRegularFile(const std::string& path, std::string& bytes) {
  // Looked at before it is opened: opening a named pipe for reading waits
  // until something opens it for writing, which may be never.
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return std::strerror(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return notARegularFile(status.st_mode);
  }
  // Opened without waiting all the same and looked at again, for a path
  // swapped for something else in between.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.descriptor() < 0) {
    return std::strerror(errno);
  }
  if (::fstat(file.descriptor(), &status) != 0) {
    return std::strerror(errno);
  }
  if (!S_ISREG(status.st_mode)) {
    return notARegularFile(status.st_mode);
  }
  char buffer[65536];
  while (true) {
    const ssize_t got = ::read(file.descriptor(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return std::strerror(errno);
    }
    if (got == 0) {
      return std::nullopt;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > kMostFileBytes) {
      return std::string("far too large for a replay");
    }
  }
}

}  // namespace

void writeReplay(const Replay& replay, std::ostream& out) {
  Writer writer;
  writer.raw(kMagic, sizeof kMagic);
  writer.number(kReplayFormatVersion);
  const std::string version = replay.gameVersion.substr(0, 0xFFFF);
  writer.number(static_cast<uint16_t>(version.size()));
  writer.raw(version.data(), version.size());
  writer.number(replay.playedOn);
  writer.number(replay.challengeDay);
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
  if (!reader.cutShort() && (format < kOldestReplayFormatVersion || format > kReplayFormatVersion)) {
    return "made for replay format " + std::to_string(format) + "; this game plays format " +
           std::to_string(kReplayFormatVersion);
  }
  Replay replay;
  replay.gameVersion = reader.text(reader.number<uint16_t>());
  if (format >= 2) {
    replay.playedOn = reader.number<uint32_t>();
    replay.challengeDay = reader.number<uint32_t>();
  }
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
  if (stepCount > kMostReplaySteps || runCount > reader.left() / 5) {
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
  if (auto problem = startValueProblem(replay)) {
    return *problem;
  }
  return replay;
}

std::variant<Replay, std::string> readReplayFile(const std::string& path) {
  const std::string refused = "Cannot play replay " + path + ": ";
  std::string bytes;
  if (const auto problem = readRegularFile(path, bytes)) {
    return refused + *problem;
  }
  std::istringstream in(bytes);
  auto result = readReplay(in);
  if (auto* error = std::get_if<std::string>(&result)) {
    return refused + *error;
  }
  return result;
}

}  // namespace plinkastrovenor::game
