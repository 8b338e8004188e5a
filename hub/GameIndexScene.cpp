#include "hub/GameIndexScene.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "engine/views/Button.h"
#include "engine/views/Image.h"
#include "engine/views/Label.h"
#include "hub/GameIndex.h"
#include "shell/GameRegistry.h"
#include "ui/CoinItem.h"
#include "ui/LayoutUtils.h"
#include "ui/MessageDialog.h"
#include "ui/Palette.h"
#include "ui/Sprites.h"
#include "ui/Widgets.h"

namespace {

namespace pal = ui::palette;
namespace spr = ui::sprites;

// --- layout (design units; y up, origin at the screen centre) -----------------------------


// Logo, midway between the coin counter and the cards (so a taller screen spreads both gaps).
constexpr engine::Vec2 kLogoSize{820.f, 300.f};
constexpr const char* kTitleText = "Zandrel";
constexpr const char* kTaglineText = "Puzzle collection";
constexpr float kTitleFontSize = 150.f;
constexpr float kTaglineFontSize = 48.f;
constexpr float kTaglineGap = 100.f;

// Game cards: two by two, centred between the logo and the button row.
constexpr engine::Vec2 kCardSize{490.f, 560.f};
constexpr int kCardColumns = 2;
constexpr float kCardGap = 30.f;
constexpr float kCardsCenterY = -105.f;
constexpr engine::Vec2 kPictureSize{420.f, 320.f};
constexpr float kPictureY = 85.f;
constexpr float kCardTitleY = -125.f;
constexpr float kCardTitleFontSize = 60.f;
constexpr engine::Vec2 kStatSize{400.f, 84.f};
constexpr float kStatY = -212.f;
constexpr float kStatFontSize = 46.f;
constexpr float kStatCaptionFontSize = 38.f;
constexpr float kStatInnerGap = 14.f;
constexpr float kStatAlpha = 0.55f;
constexpr const char* kBestCaption = "BEST";
constexpr const char* kPlayText = "PLAY";

// The round buttons along the bottom.
constexpr float kRowBottomInset = 170.f;
constexpr float kShareOfExtraHeight = 0.25f;
constexpr float kRoundSize = 140.f;
constexpr float kRoundPitch = 172.f;
constexpr int kRoundCount = 6;
// The daily badge on the top right of its button.
constexpr float kBadgeSize = 68.f;
constexpr engine::Vec2 kBadgeOffset{50.f, 50.f};
constexpr float kBadgeFontSize = 40.f;
// The reward chip under the free-coins button.
constexpr engine::Vec2 kRewardChipSize{124.f, 52.f};
constexpr float kRewardChipY = -66.f;
constexpr float kRewardChipFontSize = 36.f;
constexpr const char* kRewardChipText = "+100";

// Entrance: the cards and the row pop in one after the other.
constexpr float kEnterFrom = 0.82f;
constexpr float kEnterSeconds = 0.35f;
constexpr float kEnterStagger = 0.06f;
// The reward of the free-coins button breathes to catch the eye.
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.8f;



void PopIn(engine::Node* node, int order) {
  const engine::Vec2 rest = node->scale();
  node->SetScale(kEnterFrom);
  engine::Tweens::Scale(node, rest, kEnterSeconds)
      .SetEase(engine::Ease::OutBack)
      .SetDelay(static_cast<float>(order) * kEnterStagger);
}

// A card: the whole panel is the button.
engine::Node* AddGameCard(engine::Node* parent, const HubCard& card, engine::Vec2 position,
                          std::function<void()> onClick) {
  engine::Image* face = ui::AddPanel(parent, card.nodeName, position, kCardSize);
  engine::Node* node = face->node();
  node->AddComponent<engine::Button>()->AddOnClick(std::move(onClick));

  // A soft light of the game's colour behind its picture.
  engine::Image* glow = ui::AddImage(node, "Glow", spr::kGlow, {0.f, kPictureY}, {kCardSize.x, kCardSize.x});
  engine::Color glowColor = card.accent;
  glowColor.a = 0.35f;
  glow->SetColor(glowColor);
  ui::AddImage(node, "Picture", card.picture, {0.f, kPictureY}, kPictureSize)->SetPreserveAspect(true);
  ui::AddLabel(node, "Title", card.title, kCardTitleFontSize, {0.f, kCardTitleY}, {kCardSize.x, kCardTitleFontSize * 1.4f});
  return node;
}

engine::Image* AddStatPill(engine::Node* card, engine::Color color) {
  engine::Image* pill = ui::AddImage(card, "Stat", spr::kRoundedRect, {0.f, kStatY}, kStatSize);
  pill->SetNineSlice(ui::PillSlice(kStatSize.y));
  pill->SetColor(color);
  return pill;
}

// "BEST" and the score, side by side around the pill's centre.
engine::Label* AddBestScore(engine::Node* card, const char* labelName) {
  engine::Color dark = pal::kNightBottom;
  dark.a = kStatAlpha;
  engine::Node* pill = AddStatPill(card, dark)->node();
  const float half = kStatSize.x * 0.5f;
  engine::Label* caption = ui::AddLabel(pill, "Caption", kBestCaption, kStatCaptionFontSize,
                                        {-half * 0.5f - kStatInnerGap * 0.5f, 0.f}, {half - kStatInnerGap, kStatSize.y},
                                        pal::kNightTextSecondary);
  caption->SetAlignment(engine::TextAlign::Right, engine::TextVAlign::Middle);
  engine::Label* value = ui::AddLabel(pill, labelName, "0", kStatFontSize, {half * 0.5f + kStatInnerGap * 0.5f, 0.f},
                                      {half - kStatInnerGap, kStatSize.y}, pal::kGold);
  value->SetAlignment(engine::TextAlign::Left, engine::TextVAlign::Middle);
  return value;
}

// The hub's round buttons, all of one size.
engine::Node* AddRoundButton(engine::Node* parent, const char* name, engine::Vec2 position, engine::Color color,
                             std::function<void()> onClick) {
  return ui::AddDiscButton(parent, name, position, kRoundSize, color, std::move(onClick))->node();
}

engine::Node* AddRoundIcon(engine::Node* button, const char* name, std::string_view sprite) {
  return ui::AddDiscIcon(button, name, sprite)->node();
}

}  // namespace

void BuildGameIndexScene(engine::Scene& scene) {
  engine::Node* root = scene.root();

  // The controller first: waking, it loads the player's data and fits the screen, which the
  // layout below measures.
  auto* hub = root->AddChild(kControllerNodeName)->AddComponent<GameIndex>();
  scene.SetController(hub);
  GameIndex::Views views;
  views.dialogLayer = scene.dialogLayer();

  const float width = LayoutUtils::RealWidth();
  const float height = LayoutUtils::RealHeight();
  const float bottom = -height * 0.5f;

  ui::AddBackground(root, "Background", {width, height});

  // On a screen taller than the design the cards and the button row move down together by a
  // share of the extra height, which keeps them close and leaves room below for a banner.
  const float shift = std::max(0.f, height - LayoutUtils::DESIGN_HEIGHT) * kShareOfExtraHeight;
  const float cardsCenterY = kCardsCenterY - shift;

  // --- logo (the picture when it ships; the name in letters otherwise)
  const float counterBottom = CoinItemTopRightPosition().y - CoinItem::SIZE.y * 0.5f;
  const float cardsTop = cardsCenterY + kCardSize.y + kCardGap * 0.5f;
  const engine::Vec2 logoPos{0.f, (counterBottom + cardsTop) * 0.5f};
  engine::Resources* resources = engine::CurrentResources();
  if (resources && resources->HasSprite(spr::kHubLogo)) {
    ui::AddImage(root, "Logo", spr::kHubLogo, logoPos, kLogoSize)->SetPreserveAspect(true);
  } else {
    engine::Node* logo = ui::AddNode(root, "Logo", logoPos, kLogoSize);
    ui::AddLabel(logo, "Title", kTitleText, kTitleFontSize, {0.f, kTaglineGap * 0.35f}, {kLogoSize.x, kTitleFontSize * 1.3f},
                 pal::kGold);
    ui::AddLabel(logo, "Tagline", kTaglineText, kTaglineFontSize, {0.f, -kTaglineGap * 0.75f},
                 {kLogoSize.x, kTaglineFontSize * 1.5f}, pal::kNightTextSecondary);
  }

  views.coinItem = AddCoinItem(root);

  // --- game cards
  engine::Node* cards = ui::AddNode(root, "Games", {0.f, cardsCenterY});
  const float dx = (kCardSize.x + kCardGap) * 0.5f;
  const float dy = (kCardSize.y + kCardGap) * 0.5f;
  // One card per registered game, in its slot of the two-by-two grid.
  std::vector<const HubCard*> bySlot;
  for (const GameDescriptor& game : GameRegistry::All()) bySlot.push_back(&game.card);
  std::stable_sort(bySlot.begin(), bySlot.end(), [](const HubCard* a, const HubCard* b) { return a->slot < b->slot; });
  std::vector<engine::Node*> gameCards;
  for (const HubCard* entry : bySlot) {
    const HubCard& card = *entry;
    const float column = card.slot % kCardColumns == 0 ? -dx : dx;
    const float rowY = dy - static_cast<float>(card.slot / kCardColumns) * 2.f * dy;
    engine::Node* node = AddGameCard(cards, card, {column, rowY}, [hub, open = card.open] { hub->OnClickGame(open); });
    gameCards.push_back(node);
    switch (card.stat) {
      case HubCard::Stat::Level: {
        engine::Color dark = pal::kNightBottom;
        dark.a = kStatAlpha;
        engine::Node* pill = AddStatPill(node, dark)->node();
        views.cardStats.push_back(
            {ui::AddLabel(pill, card.statName, "", kStatFontSize, {}, kStatSize, pal::kGold), card.statText});
        break;
      }
      case HubCard::Stat::Best:
        views.cardStats.push_back({AddBestScore(node, card.statName.c_str()), card.statText});
        break;
      case HubCard::Stat::Play: {
        engine::Node* pill = AddStatPill(node, pal::kGreen)->node();
        ui::AddLabel(pill, "Text", kPlayText, kStatFontSize, {}, kStatSize);
        break;
      }
    }
  }

  // --- round buttons
  engine::Node* row = ui::AddNode(root, "Buttons", {0.f, bottom + kRowBottomInset + shift});
  auto slotX = [](int i) { return (static_cast<float>(i) - (kRoundCount - 1) * 0.5f) * kRoundPitch; };

  // Sound: "On" and "Off" swap. Vibration: "On" covers "Off", which always shows beneath.
  views.btnSound = AddRoundButton(row, "btnSound", {slotX(0), 0.f}, pal::kBlue, [hub] { hub->OnClickSound(); });
  AddRoundIcon(views.btnSound, GameIndex::SWITCH_ON, spr::kIconSoundOn);
  AddRoundIcon(views.btnSound, GameIndex::SWITCH_OFF, spr::kIconSoundOff);
  views.btnVibrate = AddRoundButton(row, "btnVibrate", {slotX(1), 0.f}, pal::kBlue, [hub] { hub->OnClickVibrate(); });
  {
    AddRoundIcon(views.btnVibrate, GameIndex::SWITCH_OFF, spr::kIconVibrateOff);
    engine::Image* on = ui::AddImage(views.btnVibrate, GameIndex::SWITCH_ON, spr::kCircle, {}, {kRoundSize, kRoundSize});
    on->SetColor(pal::kBlue);
    AddRoundIcon(on->node(), "Icon", spr::kIconVibrateOn);
  }
  engine::Node* leaderboard =
      AddRoundButton(row, "Leaderboard", {slotX(2), 0.f}, pal::kBlue, [hub] { hub->OnClickLeaderboard(); });
  AddRoundIcon(leaderboard, "Icon", spr::kIconLeaderboard);
  engine::Node* daily = AddRoundButton(row, "DailyTask", {slotX(3), 0.f}, pal::kBlue, [hub] { hub->OnClickDailyTask(); });
  AddRoundIcon(daily, "Icon", spr::kIconDaily);
  {
    engine::Image* badge = ui::AddImage(daily, "roundCorner", spr::kBadge, kBadgeOffset, {kBadgeSize, kBadgeSize});
    views.roundCorner = badge->node();
    views.questDoneText = ui::AddLabel(badge->node(), "questDoneText", "", kBadgeFontSize, {}, {kBadgeSize, kBadgeSize});
    views.roundCorner->SetActive(false);
  }
  engine::Node* rate = AddRoundButton(row, "Rate", {slotX(4), 0.f}, pal::kBlue, [hub] { hub->OnClickRate(); });
  AddRoundIcon(rate, "Icon", spr::kIconRate);
  engine::Node* watch =
      AddRoundButton(row, "Watch4Gems", {slotX(5), 0.f}, pal::kOrange, [hub] { hub->OnClickWatch4Gems(); });
  AddRoundIcon(watch, "Icon", spr::kIconPlay);
  engine::Node* rewardChip = nullptr;
  {
    engine::Image* chip = ui::AddImage(watch, "Reward", spr::kRoundedRect, {0.f, kRewardChipY}, kRewardChipSize);
    chip->SetNineSlice(ui::PillSlice(kRewardChipSize.y));
    chip->SetColor(pal::kGold);
    ui::AddLabel(chip->node(), "Text", kRewardChipText, kRewardChipFontSize, {}, kRewardChipSize, pal::kNightBottom);
    rewardChip = chip->node();
  }

  views.messageDialog = MessageDialog::AddToScene(scene);
  hub->SetViews(std::move(views));

  // --- motion
  int order = 0;
  for (engine::Node* card : gameCards) PopIn(card, order++);
  for (const auto& button : row->children()) PopIn(button.get(), order++);
  engine::Tweens::Scale(rewardChip, kPulseScale, kPulseSeconds)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetDelay(static_cast<float>(order) * kEnterStagger + kEnterSeconds);
}
