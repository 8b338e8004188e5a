#pragma once
// Helpers of the Ball Sort content tests: a throw-away assets folder, and the game's own move
// rule to replay solutions with.
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ballsort/SortLevelConfig.h"
#include "ballsort/SortLevelInfo.h"
#include "engine/Log.h"
#include "engine/TextResources.h"

// An assets root of its own for one test; the previous root (and an empty level cache,
// which is keyed by level only) come back when it goes.
class TempAssets {
 public:
  TempAssets() : previousRoot_(engine::AssetsRoot()) {
    static std::atomic<int> counter{0};
    root_ = std::filesystem::temp_directory_path() /
            ("zandrel_ballsort_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
    engine::SetAssetsRoot(root_.string());
    SortLevelConfig::levelCache.clear();
  }
  ~TempAssets() {
    engine::SetAssetsRoot(previousRoot_);
    SortLevelConfig::levelCache.clear();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempAssets(const TempAssets&) = delete;
  TempAssets& operator=(const TempAssets&) = delete;

  // Writes a resource file, e.g. Write("Data/0", text).
  void Write(const std::string& resource, const std::string& text) const {
    const std::filesystem::path path = root_ / resource;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  std::filesystem::path Path(const std::string& relative) const { return root_ / relative; }

 private:
  std::string previousRoot_;
  std::filesystem::path root_;
};

// Collects the errors logged while it lives, and keeps them off standard error: the tests
// that break resources on purpose check the log instead of printing it.
class LoggedErrors {
 public:
  LoggedErrors() {
    engine::SetLogToStderr(false);
    engine::SetLogHook([this](engine::LogLevel level, const std::string& text) {
      if (level == engine::LogLevel::Error) entries_.push_back(text);
    });
  }
  ~LoggedErrors() {
    engine::SetLogHook({});
    engine::SetLogToStderr(true);
  }
  LoggedErrors(const LoggedErrors&) = delete;
  LoggedErrors& operator=(const LoggedErrors&) = delete;

  bool Contains(const std::string& text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::string& e) { return e.find(text) != std::string::npos; });
  }
  size_t size() const { return entries_.size(); }

 private:
  std::vector<std::string> entries_;
};

// The bottles as the game moves them: one top ball from a bottle that is neither empty nor
// complete onto a bottle that is not full and is empty or shows the same colour on top.
class GameBoard {
 public:
  explicit GameBoard(const SortLevelInfo& info) : capacity_(info.capacity) {
    for (int b = 0; b < info.bottleCount; ++b) {
      std::vector<int> balls;
      for (int k = 0; k < info.capacity; ++k) {
        const int v = info.Slot(b, k);
        if (v != SortLevelInfo::EMPTY_SLOT) balls.push_back(v);
      }
      bottles_.push_back(std::move(balls));
    }
  }

  bool Complete(size_t b) const {
    const auto& t = bottles_[b];
    return static_cast<int>(t.size()) == capacity_ && std::all_of(t.begin(), t.end(), [&](int c) { return c == t[0]; });
  }
  bool CanBeSource(size_t b) const { return !bottles_[b].empty() && !Complete(b); }
  bool IsColorAccepted(size_t b, int color) const {
    const auto& t = bottles_[b];
    if (static_cast<int>(t.size()) >= capacity_) return false;
    return t.empty() || t.back() == color;
  }

  // False (and no change) when the game would refuse the move.
  bool Move(int source, int dest) {
    if (source < 0 || dest < 0 || source == dest) return false;
    const size_t s = static_cast<size_t>(source), d = static_cast<size_t>(dest);
    if (s >= bottles_.size() || d >= bottles_.size()) return false;
    if (!CanBeSource(s) || !IsColorAccepted(d, bottles_[s].back())) return false;
    bottles_[d].push_back(bottles_[s].back());
    bottles_[s].pop_back();
    return true;
  }

  bool Solved() const {
    for (size_t b = 0; b < bottles_.size(); ++b) {
      if (!bottles_[b].empty() && !Complete(b)) return false;
    }
    return true;
  }

 private:
  int capacity_;
  std::vector<std::vector<int>> bottles_;
};

// Replays `moves` from the level's start; the index of the first refused move, or -1 when
// all were played.
template <typename Moves>
int ReplayRefusedAt(GameBoard& board, const Moves& moves) {
  for (size_t i = 0; i < moves.size(); ++i) {
    if (!board.Move(moves[i].sourceIndex, moves[i].destIndex)) return static_cast<int>(i);
  }
  return -1;
}
