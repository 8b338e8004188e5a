#include "platform/automation/AutomationDriver.h"

#include <cmath>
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

constexpr float kFrameSeconds = 1.f / 60.f;

float ParseFloat(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const float v = std::stof(text, &used);
    if (used != text.size() || !std::isfinite(v)) throw std::invalid_argument(text);
    return v;
  } catch (const std::exception&) {
    throw AutomationError(std::string(what) + " must be a number, got \"" + text + "\"");
  }
}

long long ParseInt(const std::string& text, const char* what) {
  try {
    size_t used = 0;
    const long long v = std::stoll(text, &used);
    if (used != text.size()) throw std::invalid_argument(text);
    return v;
  } catch (const std::exception&) {
    throw AutomationError(std::string(what) + " must be an integer, got \"" + text + "\"");
  }
}

void NeedArgs(const AutomationDriver::Args& args, size_t count, const char* usage) {
  if (args.size() != count) throw AutomationError(std::string("usage: ") + usage);
}

// The last active node of that name in draw order: what a player would see on top.
void FindTopmost(engine::Node* node, const std::string& name, engine::Node*& found) {
  if (!node->active() || node->destroyed()) return;
  if (node->name() == name) found = node;
  for (const auto& child : node->children()) FindTopmost(child.get(), name, found);
}

engine::Node* TopmostNamed(const std::string& name) {
  engine::Node* found = nullptr;
  auto& e = engine::E();
  for (int i = 0; i < e.RootCount(); ++i) FindTopmost(e.RootAt(i), name, found);
  return found;
}

engine::Node* FirstNamed(const std::string& name) {
  auto& e = engine::E();
  for (int i = 0; i < e.RootCount(); ++i) {
    engine::Node* root = e.RootAt(i);
    if (root->name() == name) return root;
    if (engine::Node* n = root->Find(name)) return n;
  }
  return nullptr;
}

json StoredToJson(const engine::StoredValue& v) {
  if (const auto* i = std::get_if<std::int32_t>(&v)) return *i;
  if (const auto* f = std::get_if<float>(&v)) return *f;
  return std::get<std::string>(v);
}

}  // namespace

std::vector<std::string> SplitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

AutomationDriver::AutomationDriver(Host& host) : host_(host) { RegisterBuiltins(); }

void AutomationDriver::Register(const std::string& command, Handler handler) {
  handlers_[command] = std::move(handler);
}

json AutomationDriver::Execute(const std::string& line) {
  const Args words = SplitCommand(line);
  if (words.empty()) return json{{"ok", false}, {"error", "empty command"}};
  const auto it = handlers_.find(words[0]);
  if (it == handlers_.end()) {
    return json{{"ok", false}, {"error", "unknown command \"" + words[0] + "\""}};
  }
  try {
    json answer = it->second(Args(words.begin() + 1, words.end()));
    if (!answer.is_object()) answer = json::object();
    json out = json{{"ok", true}};
    for (auto& [key, value] : answer.items()) out[key] = std::move(value);
    return out;
  } catch (const AutomationError& e) {
    return json{{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    return json{{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
  }
}

int AutomationDriver::Run(std::istream& in, std::ostream& out) {
  std::string line;
  while (!quit_ && std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (SplitCommand(line).empty()) continue;  // blank lines in scripts are not commands
    out << Execute(line).dump() << '\n';
    out.flush();
  }
  return 0;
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

void AutomationDriver::RegisterBuiltins() {
  Register("step", [this](const Args& a) {
    if (a.size() > 1) throw AutomationError("usage: step [N]");
    const long long n = a.empty() ? 1 : ParseInt(a[0], "N");
    if (n < 0) throw AutomationError("N must not be negative");
    host_.Step(static_cast<int>(n));
    return json{{"frames", n}};
  });
  Register("wait", [this](const Args& a) {
    NeedArgs(a, 1, "wait S");
    const float s = ParseFloat(a[0], "S");
    if (s < 0) throw AutomationError("S must not be negative");
    const int frames = static_cast<int>(std::lround(s / kFrameSeconds));
    host_.Step(frames);
    return json{{"frames", frames}};
  });
  for (const char* kind : {"down", "move", "up"}) {
    const std::string k = kind;
    Register(k, [this, k](const Args& a) {
      NeedArgs(a, 2, (k + " X Y").c_str());
      Pointer(k, ParseFloat(a[0], "X"), ParseFloat(a[1], "Y"));
      return json::object();
    });
  }
  Register("tap", [this](const Args& a) {
    NeedArgs(a, 2, "tap X Y");
    const float x = ParseFloat(a[0], "X"), y = ParseFloat(a[1], "Y");
    Pointer("down", x, y);
    Pointer("up", x, y);
    return json::object();
  });
  Register("tap-node", [this](const Args& a) {
    NeedArgs(a, 1, "tap-node NAME");
    engine::Node* node = TopmostNamed(a[0]);
    if (!node || !node->ActiveInHierarchy()) throw AutomationError("no active node named \"" + a[0] + "\"");
    const engine::Vec2 p = node->WorldRect().center;
    Pointer("down", p.x, p.y);
    Pointer("up", p.x, p.y);
    return json{{"x", p.x}, {"y", p.y}};
  });
  Register("key", [this](const Args& a) {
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
    return json{{"scene", engine::E().scenes().ActiveSceneName()}};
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
    const engine::Node* node = FirstNamed(a[0]);
    if (!node) throw AutomationError("no node named \"" + a[0] + "\"");
    return DescribeNode(*node);
  });
  Register("state", [](const Args& a) {
    NeedArgs(a, 0, "state");
    engine::Scene* scene = engine::E().scenes().ActiveScene();
    json state = json::object();
    if (scene) {
      if (const auto* model = dynamic_cast<const engine::AutomationState*>(scene->controller())) {
        state = model->AutomationStateJson();
      }
    }
    return state;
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
    // A string value may contain spaces; the words after the type are joined again.
    std::string value;
    for (size_t i = 2; i < a.size(); ++i) value += (i > 2 ? " " : "") + a[i];
    auto& store = engine::Prefs();
    if (type == "int") {
      const long long v = ParseInt(value, "VALUE");
      if (v < INT32_MIN || v > INT32_MAX) throw AutomationError("VALUE does not fit a 32-bit integer");
      store.SetInt(key, static_cast<std::int32_t>(v));
    } else if (type == "float") {
      store.SetFloat(key, ParseFloat(value, "VALUE"));
    } else if (type == "string") {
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
    const float s = ParseFloat(a[0].substr(1), "S");
    auto* clock = dynamic_cast<engine::VirtualClock*>(&engine::E().clock());
    if (!clock) throw AutomationError("the wall clock of this run cannot be moved");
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
