#include "platform/store/WalFile.h"

namespace platform {
namespace {

// The log's layout: a 32-byte header, then frames of a 24-byte header and one page each.
// All header fields are big-endian.
constexpr std::size_t kHeaderBytes = 32;
constexpr std::size_t kFrameHeaderBytes = 24;
constexpr std::uint32_t kMagicLittleEndianSums = 0x377f0682;
constexpr std::uint32_t kMagicBigEndianSums = 0x377f0683;
constexpr std::uint32_t kFormatVersion = 3007000;
constexpr std::uint32_t kMinPageSize = 512;
constexpr std::uint32_t kMaxPageSize = 65536;
// A header page size of 1 stands for the largest page, which does not fit the 16-bit field of
// the database header it was taken from.
constexpr std::uint32_t kMaxPageSizeCode = 1;

std::uint32_t Big32(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

std::uint32_t Little32(std::string_view bytes, std::size_t at) {
  const auto b = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
  };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

// SQLite's running checksum over pairs of 32-bit words, in the byte order the magic names.
struct Checksum {
  std::uint32_t s0 = 0;
  std::uint32_t s1 = 0;
  bool operator==(const Checksum&) const = default;
};

Checksum Sum(std::string_view bytes, std::size_t at, std::size_t n, bool bigEndian, Checksum c) {
  for (std::size_t i = at; i + 8 <= at + n; i += 8) {
    const std::uint32_t x0 = bigEndian ? Big32(bytes, i) : Little32(bytes, i);
    const std::uint32_t x1 = bigEndian ? Big32(bytes, i + 4) : Little32(bytes, i + 4);
    c.s0 += x0 + c.s1;
    c.s1 += x1 + c.s0;
  }
  return c;
}

bool ValidPageSize(std::uint32_t size) {
  return size >= kMinPageSize && size <= kMaxPageSize && (size & (size - 1)) == 0;
}

}  // namespace

WalScan ScanWal(std::string_view wal) {
  WalScan scan;
  // Not longer than a header, or never written (zeros): nothing can be in it.
  if (wal.size() <= kHeaderBytes || wal.find_first_not_of('\0') == std::string_view::npos) {
    return scan;
  }

  const std::uint32_t magic = Big32(wal, 0);
  const bool bigEndian = magic == kMagicBigEndianSums;
  std::uint32_t pageSize = Big32(wal, 8);
  if (pageSize == kMaxPageSizeCode) pageSize = kMaxPageSize;
  const Checksum headerSum{Big32(wal, 24), Big32(wal, 28)};
  if ((magic != kMagicLittleEndianSums && magic != kMagicBigEndianSums) ||
      Big32(wal, 4) != kFormatVersion || !ValidPageSize(pageSize) ||
      Sum(wal, 0, 24, bigEndian, {}) != headerSum) {
    scan.damaged = true;
    scan.why = "its header is not valid, so none of its " + std::to_string(wal.size()) +
               " bytes would be replayed";
    return scan;
  }
  scan.pageSize = pageSize;
  const std::uint32_t salt1 = Big32(wal, 16);
  const std::uint32_t salt2 = Big32(wal, 20);
  const std::size_t frameBytes = kFrameHeaderBytes + pageSize;
  const std::size_t frames = (wal.size() - kHeaderBytes) / frameBytes;
  auto frameAt = [&](std::size_t i) { return kHeaderBytes + i * frameBytes; };
  auto ofThisLog = [&](std::size_t at) {
    return Big32(wal, at + 8) == salt1 && Big32(wal, at + 12) == salt2;
  };

  Checksum sum = headerSum;
  std::size_t valid = 0;
  for (; valid < frames; ++valid) {
    const std::size_t at = frameAt(valid);
    if (!ofThisLog(at) || Big32(wal, at) == 0) break;
    Checksum next = Sum(wal, at, 8, bigEndian, sum);
    next = Sum(wal, at + kFrameHeaderBytes, pageSize, bigEndian, next);
    if (next != Checksum{Big32(wal, at + 16), Big32(wal, at + 20)}) break;
    sum = next;
    if (const std::uint32_t commitPages = Big32(wal, at + 4); commitPages != 0) {
      scan.replayedFrames = valid + 1;
      scan.databasePages = commitPages;
    }
  }
  // Past the break: a commit that still carries this log's salts was written after the broken
  // frame, so the break is damage in the middle of the log, not its torn end.
  for (std::size_t i = valid + 1; i < frames; ++i) {
    const std::size_t at = frameAt(i);
    if (ofThisLog(at) && Big32(wal, at + 4) != 0) {
      scan.damaged = true;
      scan.why = "frame " + std::to_string(valid + 1) + " of " + std::to_string(frames) +
                 " fails its checksum, and a later commit (frame " + std::to_string(i + 1) +
                 ") would be dropped with it";
      break;
    }
  }
  return scan;
}

std::string ReplayWal(std::string database, std::string_view wal) {
  const WalScan scan = ScanWal(wal);
  if (scan.replayedFrames == 0) return database;
  const std::size_t frameBytes = kFrameHeaderBytes + scan.pageSize;
  for (std::size_t i = 0; i < scan.replayedFrames; ++i) {
    const std::size_t at = kHeaderBytes + i * frameBytes;
    const std::size_t offset = static_cast<std::size_t>(Big32(wal, at) - 1) * scan.pageSize;
    if (database.size() < offset + scan.pageSize) database.resize(offset + scan.pageSize, '\0');
    database.replace(offset, scan.pageSize, wal.substr(at + kFrameHeaderBytes, scan.pageSize));
  }
  database.resize(static_cast<std::size_t>(scan.databasePages) * scan.pageSize, '\0');
  return database;
}

}  // namespace platform
