/*
 * Builds two scenes under a root node the caller supplies: a fixed showcase with one example of
 * each kind of view, and a seeded scatter of sprites and labels for load. Small helpers add a
 * child node, place and size it, attach its image or label and hand the result back, so the
 * builders can hang buttons, masks or further children on it. Positions are relative to the
 * parent's centre with y upwards, which the bar and row arithmetic depends on. Nothing is kept
 * between calls; the scene lives wholly in the node tree.
 */
#include "tests/engine_views/ViewsTestScene.h"

#include <string>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "engine/views/ParticleBurst.h"
#include "engine/views/RectClip.h"
#include "engine/views/ScrollView.h"
#include "engine/views/ShapeMask.h"

namespace views_test {
namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr const char* kRoundedRect = "Images/ui/rounded_rect";
constexpr const char* kCircle = "Images/ui/circle";
constexpr const char* kParticle = "Images/ui/particle";
constexpr const char* kSquare = "Images/ui/square";
constexpr float kCorner = 32.f;  // the rounded_rect sprite's corner, in its own units

// "Row" + index. (Spelt out: GCC 12 warns falsely about `"literal" + std::string` at -O2.)
std::string Indexed(const char* prefix, int index) {
  std::string name(prefix);
  name += std::to_string(index);
  return name;
}

// Scales the sprite's 32-unit corner to the wanted radius: a radius of 28 gives 28 / 32 = 0.875.
// All four borders stay equal, so one scale serves them all.
engine::NineSlice Corners(float designRadius) {
  engine::NineSlice s;
  s.left = s.right = s.top = s.bottom = kCorner;
  s.scale = designRadius / kCorner;
  return s;
}

Node* Panel(Node* parent, const char* name, Vec2 pos, Vec2 size, uint32_t rgb, float radius) {
  Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(size);
  auto* img = n->AddComponent<engine::Image>(kRoundedRect);
  img->SetColor(Color::FromHex(rgb));
  img->SetNineSlice(Corners(radius));
  return n;
}

engine::Label* Text(Node* parent, const char* name, Vec2 pos, Vec2 size, std::string text, float fontSize,
                    uint32_t rgb = 0xFFFFFF) {
  Node* n = parent->AddChild(name);
  n->SetPosition(pos);
  n->SetSize(size);
  auto* label = n->AddComponent<engine::Label>(std::move(text), fontSize);
  label->SetColor(Color::FromHex(rgb));
  return label;
}

}  // namespace

void BuildShowcase(Node* root) {
  Node* bg = root->AddChild("Background");
  bg->SetSize({1080.f, 1920.f});
  bg->AddComponent<engine::Image>(kSquare)->SetColor(Color::FromHex(0x1B2140));

  Text(root, "Title", {0.f, 780.f}, {1000.f, 120.f}, "Zandrel views", 96.f);
  auto* rich = Text(root, "Rich", {0.f, 620.f}, {1000.f, 200.f},
                    "Only <color=#ffff00>SAME COLOR</color> Block\ncan be place on each other.", 48.f, 0xAEB6E0);
  rich->SetAlignment(engine::TextAlign::Center, engine::TextVAlign::Middle);

  // A green button with a shine masked to its rounded shape.
  Node* button = Panel(root, "NextLevel", {-250.f, 380.f}, {420.f, 150.f}, 0x36C26B, 28.f);
  button->AddComponent<engine::Button>();
  Text(button, "Label", {0.f, 0.f}, {420.f, 150.f}, "Next", 64.f);
  // The mask repeats the button's size and corner radius; change them together, or the shine will
  // be cut to a different outline. The tilted line is 300 tall against the button's 150, so it
  // crosses both edges and relies on the mask to trim it.
  Node* mask = button->AddChild("Mask");
  mask->SetSize({420.f, 150.f});
  auto* maskShape = mask->AddComponent<engine::ShapeMask>(kRoundedRect);
  maskShape->SetNineSlice(Corners(28.f));
  Node* line = mask->AddChild("Line1");
  line->SetPosition({-120.f, 0.f});
  line->SetRotation(-20.f);
  line->SetSize({50.f, 300.f});
  line->AddComponent<engine::Image>(kRoundedRect)->SetColor(Color(1.f, 1.f, 1.f, 0.45f));

  // A radial timer and a horizontal bar.
  Node* timer = root->AddChild("Timer");
  timer->SetPosition({250.f, 380.f});
  timer->SetSize({180.f, 180.f});
  auto* ring = timer->AddComponent<engine::Image>(kCircle);
  ring->SetType(engine::ImageType::Filled);
  ring->SetFillMethod(engine::FillMethod::Radial360);
  ring->SetFillAmount(0.7f);
  ring->SetColor(Color::FromHex(0xFFA630));
  // A progress bar: a rounded fill as wide as the progress.
  constexpr float kBarWidth = 800.f, kBarHeight = 50.f, kProgress = 0.6f;
  Node* bar = Panel(root, "BarBack", {0.f, 200.f}, {kBarWidth, kBarHeight}, 0x2A3163, kBarHeight * 0.5f);
  // The fill is centred on its position, so it moves left by half the missing width to keep the
  // left ends together: at 0.6 it is 480 wide and sits at -160, giving a left edge of -160 - 240 =
  // -400, the same as the bar's.
  Panel(bar, "BarFill", {-kBarWidth * (1.f - kProgress) * 0.5f, 0.f}, {kBarWidth * kProgress, kBarHeight}, 0x2F8CF0,
        kBarHeight * 0.5f);

  // A list of rows in a scroll view.
  Node* listNode = Panel(root, "List", {0.f, -300.f}, {900.f, 700.f}, 0x2A3163, 32.f);
  auto* list = listNode->AddComponent<engine::ScrollView>();
  Node* content = listNode->AddChild("Content");
  constexpr int kRows = 12;
  constexpr float kRowHeight = 120.f;
  // 12 rows of 120 make 1440 units of content in a list 700 high, which leaves 740 to scroll.
  content->SetSize({860.f, kRows * kRowHeight});
  for (int i = 0; i < kRows; ++i) {
    // Rows fill the content from the top down, each centred in its slot: row 0 at 720 - 60 = 660,
    // row 11 at 720 - 1380 = -660. The panels are 100 high, leaving gaps of 20.
    const float y = content->size().y * 0.5f - kRowHeight * (static_cast<float>(i) + 0.5f);
    Node* row = Panel(content, Indexed("Row", i).c_str(), {0.f, y}, {840.f, 100.f},
                      i % 2 ? 0x36C26B : 0x2F8CF0, 24.f);
    row->AddComponent<engine::Button>();
    Text(row, "Text", {0.f, 0.f}, {800.f, 100.f}, Indexed("Row ", i + 1), 44.f);
  }
  list->SetContent(content);
  list->SetNormalizedPosition(1.f);

  // Coins, clipped, and a burst.
  Node* clip = root->AddChild("Clip");
  clip->SetPosition({-300.f, -800.f});
  clip->SetSize({300.f, 120.f});
  clip->AddComponent<engine::RectClip>();
  for (int i = 0; i < 5; ++i) {
    Node* coin = clip->AddChild(Indexed("Coin", i));
    // The clip spans -150 to 150, so the coins show different cuts: the first, centred on -150,
    // loses its left half, the fourth reaches 170 and loses a sliver, and the fifth starts at 160,
    // wholly outside.
    coin->SetPosition({-150.f + 90.f * static_cast<float>(i), 0.f});
    coin->SetSize({100.f, 100.f});
    coin->AddComponent<engine::Image>(kCircle)->SetColor(Color::FromHex(0xFFC83D));
  }
  Node* burstNode = root->AddChild("Burst");
  burstNode->SetPosition({300.f, -800.f});
  engine::ParticleSettings ps;
  ps.sprite = kParticle;
  ps.burstCount = 40;
  ps.startColor = Color::FromHex(0xFFC83D);
  ps.endColor = Color::FromHex(0xFFFFFF, 0.f);
  ps.looping = true;
  // The headless demo's frame count is chosen to catch a repeat of this loop, so a new duration
  // changes what its screenshot shows.
  ps.duration = 1.2f;
  ps.playOnStart = true;
  burstNode->AddComponent<engine::ParticleBurst>(ps);
}

// The same seed and count give the same scene because the random draws happen in a fixed order;
// adding, removing or moving one shifts the values of everything after it.
void BuildStress(Node* root, int count, uint64_t seed) {
  engine::Random rnd(seed);
  static constexpr const char* kSprites[] = {kRoundedRect, kCircle, kParticle};
  static constexpr uint32_t kColors[] = {0x36C26B, 0x2F8CF0, 0xFFA630, 0xF0524F, 0xFFC83D, 0xAEB6E0};
  // The sizes come from a short list, as real scenes repeat their art.
  static constexpr float kSizes[] = {60.f, 96.f, 120.f, 150.f, 200.f};
  for (int i = 0; i < count; ++i) {
    Node* n = root->AddChild(Indexed("N", i));
    // Braces evaluate left to right, so x is drawn before y; plain function arguments would not
    // promise that.
    n->SetPosition({rnd.Range(-500.f, 500.f), rnd.Range(-900.f, 900.f)});
    // The bound equals the array's length, as do those for sprites and colours below, so it must
    // change along with the list; the integer range has to exclude its upper end.
    const float s = kSizes[rnd.Range(0, 5)];
    n->SetSize({s, s});
    // Nodes 9, 19, 29 and so on become labels. Their size was already drawn, and is then replaced
    // by a fixed text box.
    if (i % 10 == 9) {
      auto* label = n->AddComponent<engine::Label>(std::to_string(rnd.Range(0, 4096)), 48.f);
      n->SetSize({200.f, 60.f});
      label->SetColor(Color::White());
      continue;
    }
    const int kind = rnd.Range(0, 3);
    auto* img = n->AddComponent<engine::Image>(kSprites[kind]);
    img->SetColor(Color::FromHex(kColors[rnd.Range(0, 6)]));
    if (kind == 0) img->SetNineSlice(Corners(24.f));
  }
}

}  // namespace views_test
