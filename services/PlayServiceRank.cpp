#include "services/PlayServiceRank.h"

#include <map>
#include <vector>

#include "ballsort/DataBallUtils.h"
#include "engine/EventLog.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "meta/UserData.h"
#include "platform/sdk/GameServices.h"
#include "services/ResumeGuard.h"
#include "shell/GameConfig.h"

bool PlayServiceRank::PLATFORM_INITED = false;

namespace {

constexpr const char* kOpenedChannel = "opened";
constexpr const char* kOpenedLeaderboards = "leaderboards";

struct Board {
  const char* game;
  const char* setting;
  const char* title;
};
// In upload order.
constexpr Board kBoards[] = {
    {GameConfig::GAME_BALL_SORT, PlayServiceRank::SETTING_LEADERBOARD_BALL_SORT, PlayServiceRank::TITLE_BALL_SORT},
    {GameConfig::GAME_SHOOT_2048, PlayServiceRank::SETTING_LEADERBOARD_SHOOT_2048, PlayServiceRank::TITLE_SHOOT_2048},
    {GameConfig::GAME_1010, PlayServiceRank::SETTING_LEADERBOARD_1010, PlayServiceRank::TITLE_1010},
};

std::map<std::string, PlayServiceRank::ScoreSource, std::less<>> BuiltInSources() {
  return {
      {GameConfig::GAME_BALL_SORT,
       [] {
         DataBallUtils::InitUserData();
         return static_cast<int>(DataBallUtils::currentLevel);
       }},
      {GameConfig::GAME_1010,
       [] {
         UserData::InitUserData();
         return static_cast<int>(UserData::bestScore);
       }},
  };
}

std::map<std::string, PlayServiceRank::ScoreSource, std::less<>>& Sources() {
  static auto sources = BuiltInSources();
  return sources;
}

}  // namespace

PlayServiceRank& PlayServiceRank::Instance() {
  static PlayServiceRank instance;
  return instance;
}

std::string PlayServiceRank::LeaderboardId(std::string_view gameName) {
  for (const Board& b : kBoards) {
    if (gameName != b.game) continue;
    const engine::Settings& settings = engine::AppSettings();
    if (!settings.Has(b.setting)) {
      engine::Log(engine::LogLevel::Error, "PlayServiceRank: setting %s is missing", b.setting);
      return {};
    }
    return settings.GetString(b.setting);
  }
  return {};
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
  if (!PLATFORM_INITED) {
    services.Initialize(SDK_DEBUG_LOG);
    std::vector<sdk::LeaderboardInfo> boards;
    for (const Board& b : kBoards) {
      std::string id = LeaderboardId(b.game);
      if (!id.empty()) boards.push_back({std::move(id), b.title});
    }
    services.ConfigureLeaderboards(std::move(boards));
    PLATFORM_INITED = true;
  }
  services.SignIn([this](bool success, const std::string& error) {
    if (!success) {
      engine::Log(engine::LogLevel::Warning, "PlayServiceRank: sign-in failed: %s", error.c_str());
      return;
    }
    if (engine::Prefs().GetInt(KEY_LEADERBOARD_INITED, 0) != LEADERBOARD_INITED) {
      UploadAllScores();
      engine::Prefs().SetInt(KEY_LEADERBOARD_INITED, LEADERBOARD_INITED);
    }
  });
}

void PlayServiceRank::ShowLeaderBoard() {
  sdk::GameServices& services = sdk::CurrentGameServices();
  if (!services.IsSignedIn()) {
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
  for (const Board& b : kBoards) {
    const auto it = Sources().find(std::string_view(b.game));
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
  Sources() = BuiltInSources();
}
