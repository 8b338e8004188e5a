#pragma once
// The headless automation protocol: one command per line in, exactly one line of JSON out
// ({"ok":true,...} or {"ok":false,"error":"..."}). Coordinates are design units with the origin
// at the screen centre, x right, y up. Scenario tests drive the same object in-process.
//
// Whatever bytes a line holds, it gets one answer and the session goes on: numbers are checked
// against the limits below, text that goes into the store must be UTF-8, and the answer line
// replaces any byte that is not UTF-8 (an unknown command echoed back, a node name) with
// U+FFFD.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/Host.h"
#include "platform/automation/AutomationArgs.h"

namespace engine {
class Node;
}

namespace platform {

// A command that cannot be carried out; its message becomes the "error" of the answer.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationDriver {
 public:
  using Args = AutomationArgs;
  // Returns the fields of a successful answer (an object; "ok" is added) or throws
  // AutomationError.
  using Handler = std::function<nlohmann::json(const Args& args)>;
  // Something drawn over the scene that takes the player's input (an ad on the overlay): the
  // name of its view while it is up, empty otherwise.
  using CoverProbe = std::function<std::string()>;

  // One command runs at most ten minutes of game time (`step`, `wait`): a script that wants
  // more sends more commands, and each still answers in a bounded time.
  static constexpr double kMaxCommandSeconds = 600.0;
  static constexpr int kMaxCommandFrames =
      static_cast<int>(kMaxCommandSeconds / static_cast<double>(Host::kFrameSeconds) + 0.5);

  explicit AutomationDriver(Host& host);
  ~AutomationDriver();
  AutomationDriver(const AutomationDriver&) = delete;
  AutomationDriver& operator=(const AutomationDriver&) = delete;

  // Adds or replaces a command. Services that exist only in some builds (the local ad network)
  // register theirs at start-up.
  void Register(const std::string& command, Handler handler);
  bool Has(const std::string& command) const { return handlers_.count(command) != 0; }
  // `state` lists what a probe names in "dialogs" and reports "canOperate" false while it is up.
  void AddCover(CoverProbe probe) { covers_.push_back(std::move(probe)); }

  // One command line in, one JSON answer out (never throws).
  nlohmann::json Execute(const std::string& line);
  // Reads commands until end of input or a quit; writes one answer line per command.
  // Returns the process exit code.
  int Run(std::istream& in, std::ostream& out);
  // `quit`, or the game asked to quit (the double back press): the loop ends after the answer
  // to the command that caused it.
  bool quitRequested() const { return quit_; }
  void RequestQuit() { quit_ = true; }

  // The answer as one line of JSON; bytes that are not UTF-8 become U+FFFD.
  static std::string AnswerLine(const nlohmann::json& answer);
  // The node tree as the `tree` command reports it.
  static nlohmann::json DescribeNode(const engine::Node& node);

 private:
  void RegisterBuiltins();
  void Pointer(const std::string& kind, float x, float y);
  void StepFrames(long long frames);
  nlohmann::json State() const;

  Host& host_;
  std::map<std::string, Handler> handlers_;
  std::vector<CoverProbe> covers_;
  engine::EventHub::SubscriptionId quitSubscription_ = 0;
  bool quit_ = false;
};

}  // namespace platform
