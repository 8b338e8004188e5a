#pragma once
// The headless automation protocol: one command per line in, exactly one line of JSON out
// ({"ok":true,...} or {"ok":false,"error":"..."}). Coordinates are design units with the origin
// at the screen centre, x right, y up. Scenario tests drive the same object in-process.
#include <nlohmann/json.hpp>

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace platform {

class Host;

// A command that cannot be carried out; its message becomes the "error" of the answer.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationDriver {
 public:
  using Args = std::vector<std::string>;
  // Returns the fields of a successful answer (an object; "ok" is added) or throws
  // AutomationError.
  using Handler = std::function<nlohmann::json(const Args& args)>;

  explicit AutomationDriver(Host& host);

  // Adds or replaces a command. Services that exist only in some builds (the local ad network)
  // register theirs at start-up.
  void Register(const std::string& command, Handler handler);
  bool Has(const std::string& command) const { return handlers_.count(command) != 0; }

  // One command line in, one JSON answer out (never throws).
  nlohmann::json Execute(const std::string& line);
  // Reads commands until end of input or `quit`; writes one answer line per command.
  // Returns the process exit code.
  int Run(std::istream& in, std::ostream& out);
  bool quitRequested() const { return quit_; }
  // The game itself asked to quit (the double back press): the loop ends after the answer
  // to the command that caused it.
  void RequestQuit() { quit_ = true; }

  // The node tree as the `tree` command reports it.
  static nlohmann::json DescribeNode(const engine::Node& node);

 private:
  void RegisterBuiltins();
  void Pointer(const std::string& kind, float x, float y);

  Host& host_;
  std::map<std::string, Handler> handlers_;
  bool quit_ = false;
};

// Splits a command line at white space.
std::vector<std::string> SplitCommand(const std::string& line);

}  // namespace platform
