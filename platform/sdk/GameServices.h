#pragma once
// The game-services SDK as the game sees it: sign-in, score reports to leaderboards and the
// leaderboard screen. A phone build installs the store's SDK; the desktop and headless builds
// use LocalGameServices: sign-in always succeeds, each leaderboard keeps the player's best in
// the key-value store, and the leaderboard screen is a panel on the engine overlay that lists
// those bests.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace sdk {

struct LeaderboardInfo {
  std::string id;
  std::string title;  // shown on the local leaderboard screen
};

class GameServices {
 public:
  using SignInDone = std::function<void(bool success, const std::string& error)>;

  virtual ~GameServices() = default;
  // Starts the SDK with its default configuration; `debugLog` turns its own log on.
  virtual void Initialize(bool debugLog) = 0;
  // The leaderboards the game reports to (a store SDK knows them from its console and
  // ignores this; the local one lists them on its screen).
  virtual void ConfigureLeaderboards(std::vector<LeaderboardInfo> boards) = 0;
  // Asks the player to sign in; `done` is told the outcome.
  virtual void SignIn(SignInDone done) = 0;
  virtual bool IsSignedIn() const = 0;
  // Reports a score; the result is not waited for.
  virtual void ReportScore(const std::string& leaderboardId, int64_t score) = 0;
  // Opens the screen that lists the leaderboards.
  virtual void ShowLeaderboards() = 0;
};

class LocalGameServices final : public GameServices {
 public:
  // Followed directly by the leaderboard id: the best score reported to it.
  static constexpr const char* KEY_BOARD_PREFIX = "KEY_LOCAL_BOARD_";

  // The leaderboard screen and its parts (named for scripts and tests).
  static constexpr const char* kPanelName = "LeaderboardPanel";
  static constexpr const char* kCloseName = "Close";
  static constexpr const char* kTitleText = "Leaderboards";
  static constexpr const char* kCloseText = "Close";
  static constexpr const char* kNoScoreText = "No score yet";
  // What a real game-services SDK draws on its first sign-in, so the tap that signed in is
  // not silent: a short notice at the top of the screen.
  static constexpr const char* kSignInNoticeName = "SignInNotice";
  static constexpr const char* kSignInNoticeText = "Signed in";
  static constexpr float kSignInNoticeSeconds = 2.f;

  void Initialize(bool debugLog) override;
  void ConfigureLeaderboards(std::vector<LeaderboardInfo> boards) override;
  // Always succeeds, at once; the first one shows the sign-in notice.
  void SignIn(SignInDone done) override;
  bool IsSignedIn() const override { return signedIn_; }
  // Keeps the best of the reported scores (clamped to the stored 32-bit range).
  void ReportScore(const std::string& leaderboardId, int64_t score) override;
  void ShowLeaderboards() override;

  // The best score of a leaderboard; 0 when none was reported.
  int32_t Best(const std::string& leaderboardId) const;
  // The open leaderboard screen, or null.
  engine::Node* panel() const;
  void ClosePanel();
  // The sign-in notice on screen, or null.
  engine::Node* signInNotice() const;

  bool initialized() const { return initialized_; }
  const std::vector<LeaderboardInfo>& leaderboards() const { return boards_; }

 private:
  void ShowSignInNotice();

  bool initialized_ = false;
  bool signedIn_ = false;
  std::vector<LeaderboardInfo> boards_;
};

// The services of this process: the installed ones, or a process-wide LocalGameServices.
GameServices& CurrentGameServices();
// Installs `services` (not owned; it must outlive its use). nullptr goes back to the local one.
void SetGameServices(GameServices* services);

}  // namespace sdk
