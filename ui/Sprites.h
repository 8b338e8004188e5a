#pragma once
// Every sprite the shared screens draw, by resource path. The art under assets/Images is made
// for exactly these names; game-specific sprites live beside each game.
namespace ui::sprites {

// Backgrounds (full screen, vertical gradients of the night and day looks).
inline constexpr const char* kBackgroundNight = "Images/ui/bg_night";
inline constexpr const char* kBackgroundDay = "Images/ui/bg_day";

// Panels: 9-sliced rounded rectangles (32-unit corners). Night panels have a lighter top edge,
// day panels a soft shadow.
inline constexpr const char* kPanelNight = "Images/ui/panel_night";
inline constexpr const char* kPanelDay = "Images/ui/panel_day";
// A flat white rounded rectangle (tinted): bars, tracks, badges, toasts.
inline constexpr const char* kRoundedRect = "Images/ui/rounded_rect";
// Corner radius of kRoundedRect in the sprite's own units (its 9-slice border).
inline constexpr float kRoundedRectCorner = 32.f;
inline constexpr const char* kCircle = "Images/ui/circle";
inline constexpr const char* kSquare = "Images/ui/square";
inline constexpr const char* kParticle = "Images/ui/particle";

// Buttons: 9-sliced, 28-unit corners with an 8-unit darker bottom edge.
inline constexpr const char* kButtonGreen = "Images/ui/button_green";
inline constexpr const char* kButtonBlue = "Images/ui/button_blue";
inline constexpr const char* kButtonOrange = "Images/ui/button_orange";
inline constexpr const char* kButtonRed = "Images/ui/button_red";
inline constexpr const char* kButtonRound = "Images/ui/button_round";  // circular, neutral

// Icons (white on transparent unless noted, drawn inside buttons).
inline constexpr const char* kIconPlay = "Images/ui/icon_play";  // the rewarded-video triangle
inline constexpr const char* kIconClose = "Images/ui/icon_close";
inline constexpr const char* kIconHome = "Images/ui/icon_home";
inline constexpr const char* kIconShare = "Images/ui/icon_share";
inline constexpr const char* kIconRestart = "Images/ui/icon_restart";
inline constexpr const char* kIconUndo = "Images/ui/icon_undo";
inline constexpr const char* kIconAddTube = "Images/ui/icon_add_tube";
inline constexpr const char* kIconHint = "Images/ui/icon_hint";
inline constexpr const char* kIconSkip = "Images/ui/icon_skip";
inline constexpr const char* kIconSoundOn = "Images/ui/icon_sound_on";
inline constexpr const char* kIconSoundOff = "Images/ui/icon_sound_off";
inline constexpr const char* kIconVibrateOn = "Images/ui/icon_vibrate_on";
inline constexpr const char* kIconVibrateOff = "Images/ui/icon_vibrate_off";
inline constexpr const char* kIconLeaderboard = "Images/ui/icon_leaderboard";
inline constexpr const char* kIconDaily = "Images/ui/icon_daily";
inline constexpr const char* kIconRate = "Images/ui/icon_rate";  // a star
inline constexpr const char* kIconVideo = "Images/ui/icon_video";
inline constexpr const char* kIconOptions = "Images/ui/icon_options";  // a gear
inline constexpr const char* kIconLevels = "Images/ui/icon_levels";
inline constexpr const char* kIconThemes = "Images/ui/icon_themes";
inline constexpr const char* kIconSun = "Images/ui/icon_sun";
inline constexpr const char* kIconMoon = "Images/ui/icon_moon";
inline constexpr const char* kIconLock = "Images/ui/icon_lock";
inline constexpr const char* kIconTick = "Images/ui/icon_tick";
inline constexpr const char* kIconPlus = "Images/ui/icon_plus";

// Coins and gems (gold #FFC83D with a white glint).
inline constexpr const char* kCoin = "Images/ui/coin";
inline constexpr const char* kGem = "Images/ui/gem";
inline constexpr const char* kGlow = "Images/ui/glow";  // soft radial light behind rewards
inline constexpr const char* kStar = "Images/ui/star";  // sparkle for bursts
inline constexpr const char* kBadge = "Images/ui/badge";  // red count bubble
inline constexpr const char* kHand = "Images/ui/hand";  // tutorial pointer, fingertip at top left
inline constexpr const char* kRibbon = "Images/ui/ribbon";  // title banner of result screens

// Effects: the light lines a shining button sweeps, the dash of a marching border.
inline constexpr const char* kShineWide = "Images/dialogs/shine_wide";
inline constexpr const char* kShineNarrow = "Images/dialogs/shine_narrow";
inline constexpr const char* kBorderDash = "Images/dialogs/border_dash";

// The hub: one picture per game for its button, and the logo.
inline constexpr const char* kHubLogo = "Images/hub/logo";
inline constexpr const char* kHubBallSort = "Images/hub/game_ballsort";
inline constexpr const char* kHub1010 = "Images/hub/game_1010";
inline constexpr const char* kHubShoot2048 = "Images/hub/game_shoot2048";
inline constexpr const char* kHubDrop2048 = "Images/hub/game_drop2048";

}  // namespace ui::sprites
