#pragma once
// SQLite's write-ahead log (the "-wal" beside a store), read the way SQLite reads it when it
// opens the database after a crash: which frames it replays, and whether the file holds
// committed writes that it would silently drop.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

struct WalScan {
  // Bytes of a page, from a valid header; 0 when the header is not valid (nothing replays).
  std::uint32_t pageSize = 0;
  // The frames SQLite replays: the valid frames up to the last commit among them.
  std::size_t replayedFrames = 0;
  // Database size in pages after the last replayed commit; 0 when nothing replays.
  std::uint32_t databasePages = 0;
  // Committed writes are in the file that SQLite would not replay: a header it rejects in
  // front of frames, or a commit of the current log behind a frame that breaks the checksum
  // chain. A torn last transaction (the process died while writing it, so it was never
  // acknowledged) and frames left from before the log was restarted are not damage.
  bool damaged = false;
  // What is wrong, when damaged.
  std::string why;
};

WalScan ScanWal(std::string_view wal);

// The database file as SQLite sees it once `wal` is replayed over `database`: every replayed
// frame's page written in, and the size the last replayed commit gives.
std::string ReplayWal(std::string database, std::string_view wal);

}  // namespace platform
