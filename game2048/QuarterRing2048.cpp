#include "game2048/QuarterRing2048.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/views/Image.h"
#include "engine/views/RectClip.h"
#include "ui/Widgets.h"

namespace {

// The quarters in the order the fill sweeps them, clockwise from the top: the sign of each
// quarter's centre, and the radial fill origin that starts a wedge at its first edge.
struct Quarter {
  float sx, sy;
  int origin;
};
constexpr Quarter kQuarters[QuarterRing2048::QUARTERS] = {
    {1.f, 1.f, 0},    // top right, from the top
    {1.f, -1.f, 1},   // bottom right, from the right
    {-1.f, -1.f, 2},  // bottom left, from the bottom
    {-1.f, 1.f, 3},   // top left, from the left
};

}  // namespace

QuarterRing2048* QuarterRing2048::Create(engine::Node* parent, std::string_view name, std::string_view sprite,
                                         engine::Vec2 position, float size, engine::Color color) {
  engine::Node* root = ui::AddNode(parent, std::string(name), position, {size, size});
  auto* ring = root->AddComponent<QuarterRing2048>();
  const float q = size * 0.25f;
  for (int i = 0; i < QUARTERS; ++i) {
    const Quarter& k = kQuarters[i];
    engine::Node* clip = ui::AddNode(root, "Quarter" + std::to_string(i), {k.sx * q, k.sy * q}, {size * 0.5f, size * 0.5f});
    clip->AddComponent<engine::RectClip>();
    // The whole ring, placed back on the ring's centre: the clip keeps its one quarter.
    ui::AddImage(clip, "Ring", sprite, {-k.sx * q, -k.sy * q}, {size, size})->SetColor(color);
    ring->quarters_[i] = clip;
  }
  ring->sweep_ = ui::AddImage(root, "Sweep", sprite, {}, {size, size});
  ring->sweep_->SetColor(color);
  ring->sweep_->SetType(engine::ImageType::Filled);
  ring->sweep_->SetFillMethod(engine::FillMethod::Radial360);
  ring->sweep_->SetFillClockwise(true);
  ring->SetFillAmount(1.f);
  return ring;
}

void QuarterRing2048::SetFillAmount(float amount) {
  amount_ = std::clamp(amount, 0.f, 1.f);
  const float quarters = amount_ * static_cast<float>(QUARTERS);
  const int whole = std::min(static_cast<int>(std::floor(quarters)), QUARTERS);
  for (int i = 0; i < QUARTERS; ++i) quarters_[i]->SetActive(i < whole);
  const float rest = (quarters - static_cast<float>(whole)) / static_cast<float>(QUARTERS);
  const bool sweeping = whole < QUARTERS && rest > 0.f;
  sweep_->node()->SetActive(sweeping);
  if (!sweeping) return;
  sweep_->SetFillOrigin(kQuarters[whole].origin);
  sweep_->SetFillAmount(rest);
}
