#include "platform/store/StoreFiles.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {
namespace {

namespace fs = std::filesystem;

// SQLite's own header; its first 16 bytes (with the NUL) name the format.
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr std::size_t kSqliteHeaderBytes = 100;

// SQLite's integrity report can list every page; the log gets its start.
constexpr std::size_t kReportLines = 3;

}  // namespace

std::string DatedBackupName(const std::string& base, const char* marker) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  const std::string first = base + marker + stamp;
  std::string name = first;
  std::error_code ec;
  for (int n = 2; fs::exists(name, ec) || fs::exists(name + kWalSuffix, ec); ++n) {
    name = first + "-" + std::to_string(n);
  }
  return name;
}

bool LooksLikeDatabase(const std::string& file) {
  std::error_code ec;
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return true;  // not a regular file: SQLite reports what it is
  if (size == 0) return true;
  if (size < kSqliteHeaderBytes) return false;
  std::ifstream in(file, std::ios::binary);
  char magic[sizeof kSqliteMagic] = {};
  if (!in.read(magic, sizeof magic)) return true;  // unreadable: SQLite says why
  return std::memcmp(magic, kSqliteMagic, sizeof magic) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

std::string FirstLines(const std::string& text) {
  std::size_t end = std::string::npos;
  std::size_t from = 0;
  for (std::size_t line = 0; line < kReportLines; ++line) {
    end = text.find('\n', from);
    if (end == std::string::npos) return text;
    from = end + 1;
  }
  std::string head = text.substr(0, end);
  for (char& c : head) {
    if (c == '\n') c = ' ';
  }
  return head + " ...";
}

}  // namespace platform
