/*
 * Keeps leaderboards and score sources in two separate registries and joins them by game name when
 * scores are uploaded. Leaderboards should be registered before the first login, because the list
 * goes to the game services once per process. The first sign-in and each opening of the
 * leaderboard screen share one upload, which asks the sources for their scores at that moment.
 * Reports made while signed out are dropped, not queued.
 */
#include "services/PlayServiceRank.h"

#include <map>
#include <vector>

#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "platform/sdk/GameServices.h"
#include "services/ResumeGuard.h"

bool PlayServiceRank::PLATFORM_INITED = false;

namespace {

constexpr const char* kOpenedChannel = "opened";
constexpr const char* kOpenedLeaderboards = "leaderboards";

struct Board {
  std::string game;
  std::string setting;
  std::string title;
};

// In upload order: the order the games registered theirs.
std::vector<Board>& Boards() {
  // Created on first use, so a registration that runs during static initialisation elsewhere still
  // finds it constructed.
  static std::vector<Board> boards;
  return boards;
}

// std::less<> lets find take a string_view without building a std::string.
std::map<std::string, PlayServiceRank::ScoreSource, std::less<>>& Sources() {
  static std::map<std::string, PlayServiceRank::ScoreSource, std::less<>> sources;
  return sources;
}

}  // namespace

PlayServiceRank& PlayServiceRank::Instance() {
  static PlayServiceRank instance;
  return instance;
}

// An unknown game gives an empty id silently, while a registered game whose setting is missing
// also logs an error. Callers treat the empty id as "no leaderboard" and send nothing.
std::string PlayServiceRank::LeaderboardId(std::string_view gameName) {
  for (const Board& b : Boards()) {
    if (gameName != b.game) continue;
    const engine::Settings& settings = engine::AppSettings();
    if (!settings.Has(b.setting)) {
      engine::Log(engine::LogLevel::Error, "PlayServiceRank: setting %s is missing", b.setting.c_str());
      return {};
    }
    return settings.GetString(b.setting);
  }
  return {};
}

void PlayServiceRank::RegisterLeaderboard(std::string gameName, std::string setting, std::string title) {
  for (Board& b : Boards()) {
    // Registering a game again changes its setting and title but keeps its place in the upload
    // order.
    if (b.game == gameName) {
      b.setting = std::move(setting);
      b.title = std::move(title);
      return;
    }
  }
  Boards().push_back({std::move(gameName), std::move(setting), std::move(title)});
}

void PlayServiceRank::RegisterScoreSource(std::string gameName, ScoreSource source) {
  Sources()[std::move(gameName)] = std::move(source);
}

bool PlayServiceRank::HasScoreSource(std::string_view gameName) {
  const auto& sources = Sources();
  return sources.find(gameName) != sources.end();
}

void PlayServiceRank::GoogleLogin() {
  sdk::GameServices& services = sdk::CurrentGameServices();
  // Only the set-up is limited to once; the sign-in below is requested on every call. Boards
  // without an id are left out of the list.
  if (!PLATFORM_INITED) {
    services.Initialize(SDK_DEBUG_LOG);
    std::vector<sdk::LeaderboardInfo> boards;
    for (const Board& b : Boards()) {
      std::string id = LeaderboardId(b.game);
      if (!id.empty()) boards.push_back({std::move(id), b.title});
    }
    services.ConfigureLeaderboards(std::move(boards));
    PLATFORM_INITED = true;
  }
  // The callback may arrive after this method has returned; `this` is the static object from
  // Instance, so it is still there.
  services.SignIn([this](bool success, const std::string& error) {
    if (!success) {
      engine::Log(engine::LogLevel::Warning, "PlayServiceRank: sign-in failed: %s", error.c_str());
      return;
    }
    // The flag lives in the stored preferences, so it outlasts the process, unlike
    // PLATFORM_INITED.
    if (engine::Prefs().GetInt(KEY_LEADERBOARD_INITED, 0) != LEADERBOARD_INITED) {
      UploadAllScores();
      engine::Prefs().SetInt(KEY_LEADERBOARD_INITED, LEADERBOARD_INITED);
    }
  });
}

void PlayServiceRank::ShowLeaderBoard() {
  sdk::GameServices& services = sdk::CurrentGameServices();
  if (!services.IsSignedIn()) {
    // The sign-in callback does not open the screen, so the player has to ask for it again
    // afterwards.
    GoogleLogin();
    return;
  }
  UploadAllScores();
  ResumeGuard::Clear();
  services.ShowLeaderboards();
  engine::EventLog::Record(kOpenedChannel, {{"what", kOpenedLeaderboards}});
}

void PlayServiceRank::UploadAllScores() {
  sdk::GameServices& services = sdk::CurrentGameServices();
  if (!services.IsSignedIn()) return;
  for (const Board& b : Boards()) {
    const auto it = Sources().find(std::string_view(b.game));
    // A board may be registered without a source; it is passed over and the remaining games are
    // still uploaded.
    if (it == Sources().end()) continue;
    const int score = it->second();
    if (score <= 0) continue;
    const std::string id = LeaderboardId(b.game);
    if (!id.empty()) services.ReportScore(id, score);
  }
}

void PlayServiceRank::AddScoreToLeaderBoard(std::string_view gameName, int score) {
  sdk::GameServices& services = sdk::CurrentGameServices();
  if (!services.IsSignedIn()) return;
  const std::string id = LeaderboardId(gameName);
  if (!id.empty()) services.ReportScore(id, score);
}

void PlayServiceRank::ResetForTests() {
  PLATFORM_INITED = false;
  // The stored KEY_LEADERBOARD_INITED is not touched, so a test of the first-login upload has to
  // clear it separately.
  Sources().clear();
  Boards().clear();
}
