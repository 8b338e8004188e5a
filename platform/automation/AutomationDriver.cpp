#include "platform/automation/AutomationDriver.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/AutomationState.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "platform/Host.h"

namespace platform {
namespace {

using nlohmann::json;

json StoredToJson(const engine::StoredValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

json Failure(const std::string& error) { return json{{"ok", false}, {"error", error}}; }

}  // namespace

AutomationDriver::AutomationDriver(Host& host) : host_(host) {
  RegisterBuiltins();
  quitSubscription_ = engine::E().events().Subscribe(nullptr, engine::AppEvent::QuitRequest,
                                                     [this] { RequestQuit(); });
}

AutomationDriver::~AutomationDriver() { engine::E().events().Unsubscribe(quitSubscription_); }

void AutomationDriver::Register(const std::string& command, Handler handler) {
  handlers_[command] = std::move(handler);
}

json AutomationDriver::Execute(const std::string& line) {
  json out;
  try {
    const Args words = SplitCommand(line);
    if (words.empty()) return Failure("empty command");
    const auto it = handlers_.find(words[0]);
    if (it == handlers_.end()) return Failure("unknown command \"" + words[0] + "\"");
    json answer = it->second(Args(words.begin() + 1, words.end()));
    if (!answer.is_object()) answer = json::object();
    out = json{{"ok", true}};
    for (auto& [key, value] : answer.items()) out[key] = std::move(value);
  } catch (const AutomationError& e) {
    out = Failure(e.what());
  } catch (const std::exception& e) {
    out = Failure(std::string("internal error: ") + e.what());
  } catch (...) {
    out = Failure("internal error");
  }
  // A quit the game asked for in the last frame of this command is only delivered on the next
  // tick; this command's answer is the last either way.
  if (engine::E().events().IsQueued(engine::AppEvent::QuitRequest)) quit_ = true;
  return out;
}

std::string AutomationDriver::AnswerLine(const json& answer) {
  return answer.dump(-1, ' ', false, json::error_handler_t::replace);
}

int AutomationDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (SplitCommand(line).empty()) continue;  // blank lines in scripts are not commands
    out << AnswerLine(Execute(line)) << '\n';
    out.flush();
  }
  return 0;
}

void AutomationDriver::StepFrames(long long frames) {
  // Checked by every caller; the host runs int frames.
  host_.Step(static_cast<int>(std::min<long long>(frames, kMaxCommandFrames)));
}

void AutomationDriver::Pointer(const std::string& kind, float x, float y) {
  auto& input = engine::E().input();
  const engine::Vec2 screen = engine::E().canvas().DesignToScreen({x, y});
  if (kind == "down") input.PointerDown(screen);
  else if (kind == "move") input.PointerMove(screen);
  else input.PointerUp(screen);
  // Deliver it: pointer events are dispatched by the frame loop.
  host_.Step(1);
}

json AutomationDriver::DescribeNode(const engine::Node& node) {
  const engine::Rect r = node.WorldRect();
  json j = {{"name", node.name()},
            {"active", node.ActiveInHierarchy()},
            {"x", r.center.x},
            {"y", r.center.y},
            {"w", r.size.x},
            {"h", r.size.y},
            {"alpha", node.EffectiveAlpha()}};
  if (const auto* label = node.GetComponent<engine::Label>()) j["text"] = label->text();
  if (const auto* image = node.GetComponent<engine::Image>()) j["image"] = image->sprite();
  if (const auto* button = node.GetComponent<engine::Button>()) j["interactable"] = button->interactable();
  json children = json::array();
  for (const auto& child : node.children()) children.push_back(DescribeNode(*child));
  j["children"] = std::move(children);
  return j;
}

json AutomationDriver::State() const {
  engine::Scene* scene = engine::E().scenes().ActiveScene();
  json state = json::object();
  if (scene) {
    if (const auto* model = dynamic_cast<const engine::AutomationState*>(scene->controller())) {
      state = model->AutomationStateJson();
      if (!state.is_object()) state = json::object();
    }
  }
  // The scene's controller does not see what covers its scene from the overlay; while an ad is
  // up, play is blocked whatever the controller's own flags say.
  for (const CoverProbe& probe : covers_) {
    const std::string cover = probe();
    if (cover.empty()) continue;
    json& dialogs = state["dialogs"];
    if (!dialogs.is_array()) dialogs = json::array();
    dialogs.push_back(cover);
    if (state.contains("canOperate")) state["canOperate"] = false;
  }
  return state;
}

void AutomationDriver::RegisterBuiltins() {
  Register("step", [this](const Args& a) {
    if (a.size() > 1) throw AutomationError("usage: step [N]");
    const long long n = a.empty() ? 1 : ParseIntArg(a[0], "N", 0, kMaxCommandFrames);
    StepFrames(n);
    return json{{"frames", n}};
  });
  Register("wait", [this](const Args& a) {
    NeedArgs(a, 1, "wait S");
    const double s = ParseNumberArg(a[0], "S", 0.0, kMaxCommandSeconds);
    const long long frames = std::llround(s / static_cast<double>(Host::kFrameSeconds));
    StepFrames(frames);
    return json{{"frames", frames}};
  });
  for (const char* kind : {"down", "move", "up"}) {
    const std::string k = kind;
    Register(k, [this, k](const Args& a) {
      NeedArgs(a, 2, (k + " X Y").c_str());
      Pointer(k, ParseFloatArg(a[0], "X"), ParseFloatArg(a[1], "Y"));
      return json::object();
    });
  }
  Register("tap", [this](const Args& a) {
    NeedArgs(a, 2, "tap X Y");
    const float x = ParseFloatArg(a[0], "X"), y = ParseFloatArg(a[1], "Y");
    Pointer("down", x, y);
    Pointer("up", x, y);
    return json::object();
  });
  Register("tap-node", [this](const Args& a) {
    NeedArgs(a, 1, "tap-node NAME");
    engine::Node* node = engine::E().FindTopmost(a[0]);
    if (!node || !node->ActiveInHierarchy()) throw AutomationError("no active node named \"" + a[0] + "\"");
    const engine::Vec2 p = node->WorldRect().center;
    Pointer("down", p.x, p.y);
    Pointer("up", p.x, p.y);
    return json{{"x", p.x}, {"y", p.y}};
  });
  Register("key", [](const Args& a) {
    NeedArgs(a, 1, "key back");
    if (a[0] != "back") throw AutomationError("unknown key \"" + a[0] + "\" (only back)");
    // The press happens now, at the virtual time of the command, as a key press on a phone is
    // heard when it happens: a double press is measured between the presses themselves, not
    // between the frames after them.
    engine::E().events().Emit(engine::AppEvent::BackKey);
    return json::object();
  });
  Register("app", [this](const Args& a) {
    NeedArgs(a, 1, "app focus-lost|focus-gained|pause|resume");
    static const std::map<std::string, engine::AppEvent> kEvents = {
        {"focus-lost", engine::AppEvent::FocusLost},
        {"focus-gained", engine::AppEvent::FocusGained},
        {"pause", engine::AppEvent::Pause},
        {"resume", engine::AppEvent::Resume}};
    const auto ev = kEvents.find(a[0]);
    if (ev == kEvents.end()) throw AutomationError("unknown app event \"" + a[0] + "\"");
    engine::E().events().Post(ev->second);
    host_.Step(1);
    return json::object();
  });
  Register("scene", [](const Args& a) {
    NeedArgs(a, 0, "scene");
    // Before the first frame (and between a load and its frame) no scene is active yet: the
    // answer is the one on its way, which is what the next frame shows.
    const engine::SceneManager& scenes = engine::E().scenes();
    const std::string& active = scenes.ActiveSceneName();
    return json{{"scene", active.empty() ? scenes.PendingSceneName() : active}};
  });
  Register("tree", [](const Args& a) {
    if (a.size() > 1) throw AutomationError("usage: tree [NAME]");
    if (a.empty()) {
      // The scene and the overlay under one unnamed root, so the answer is always one node.
      json children = json::array();
      auto& e = engine::E();
      for (int i = 0; i < e.RootCount(); ++i) children.push_back(DescribeNode(*e.RootAt(i)));
      return json{{"name", ""}, {"active", true}, {"x", 0}, {"y", 0}, {"w", 0}, {"h", 0},
                  {"alpha", 1}, {"children", children}};
    }
    const engine::Node* node = engine::E().Find(a[0]);
    if (!node) throw AutomationError("no node named \"" + a[0] + "\"");
    return DescribeNode(*node);
  });
  Register("state", [this](const Args& a) {
    NeedArgs(a, 0, "state");
    return State();
  });
  Register("kv", [](const Args& a) {
    NeedArgs(a, 0, "kv");
    json kv = json::object();
    for (const auto& entry : engine::Prefs().Entries()) kv[entry.key] = StoredToJson(entry.value);
    return kv;
  });
  Register("kv-set", [](const Args& a) {
    if (a.size() < 2) throw AutomationError("usage: kv-set KEY int|float|string VALUE");
    const std::string& key = a[0];
    const std::string& type = a[1];
    NeedUtf8(key, "KEY");
    // A string value may contain spaces; the words after the type are joined again.
    std::string value;
    for (size_t i = 2; i < a.size(); ++i) value += (i > 2 ? " " : "") + a[i];
    auto& store = engine::Prefs();
    if (type == "int") {
      store.SetInt(key, static_cast<std::int32_t>(ParseIntArg(value, "VALUE", INT32_MIN, INT32_MAX)));
    } else if (type == "float") {
      store.SetFloat(key, ParseFloatArg(value, "VALUE"));
    } else if (type == "string") {
      // What the game stores, it shows and reports; it must stay readable text.
      NeedUtf8(value, "VALUE");
      store.SetString(key, value);
    } else {
      throw AutomationError("type must be int, float or string, got \"" + type + "\"");
    }
    // A write the disk refused is kept in memory and retried; the script must not take it
    // for saved.
    if (!store.IsDurable()) {
      throw AutomationError(
          "not saved yet: the store cannot write to its disk (the value is kept and retried)");
    }
    return json::object();
  });
  Register("clock", [](const Args& a) {
    NeedArgs(a, 1, "clock +S");
    if (a[0].empty() || a[0][0] != '+') throw AutomationError("usage: clock +S");
    auto* clock = dynamic_cast<engine::VirtualClock*>(&engine::E().clock());
    if (!clock) throw AutomationError("the wall clock of this run cannot be moved");
    // The move may go back too (a clock the user set back), but never out of the years the
    // game's time stamps hold, as --clock.
    constexpr double kAny = std::numeric_limits<double>::max();
    const double s = ParseNumberArg(a[0].substr(1), "S", -kAny, kAny);
    if (!engine::WallClock::Holds(clock->NowUnixSeconds() + s)) {
      throw AutomationError("clock +" + a[0].substr(1) + " would move the clock out of the years 1970 to 9999");
    }
    clock->Advance(s);
    return json{{"now", clock->NowUnixSeconds()}};
  });
  Register("log", [](const Args& a) {
    NeedArgs(a, 0, "log");
    return engine::EventLog::Drain();
  });
  Register("screenshot", [this](const Args& a) {
    NeedArgs(a, 1, "screenshot PATH");
    if (!host_.Screenshot(a[0])) throw AutomationError("screenshot failed: could not write \"" + a[0] + "\"");
    return json{{"path", a[0]}};
  });
  Register("ads", [](const Args&) -> json {
    throw AutomationError("no ad network is installed in this run");
  });
  Register("quit", [this](const Args& a) {
    NeedArgs(a, 0, "quit");
    quit_ = true;
    return json::object();
  });
}

}  // namespace platform
