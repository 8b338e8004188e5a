#pragma once
// The colours of the one look every screen shares.
#include "engine/Math.h"

namespace ui::palette {

inline constexpr engine::Color kNightTop = engine::Color::FromHex(0x1B2140);
inline constexpr engine::Color kNightBottom = engine::Color::FromHex(0x0E1226);
inline constexpr engine::Color kNightPanel = engine::Color::FromHex(0x2A3163);
inline constexpr engine::Color kNightText = engine::Color::FromHex(0xFFFFFF);
inline constexpr engine::Color kNightTextSecondary = engine::Color::FromHex(0xAEB6E0);

inline constexpr engine::Color kDayTop = engine::Color::FromHex(0xF6F1E7);
inline constexpr engine::Color kDayBottom = engine::Color::FromHex(0xE9E2D3);
inline constexpr engine::Color kDayPanel = engine::Color::FromHex(0xFFFFFF);
inline constexpr engine::Color kDayText = engine::Color::FromHex(0x505050);

inline constexpr engine::Color kGreen = engine::Color::FromHex(0x36C26B);
inline constexpr engine::Color kBlue = engine::Color::FromHex(0x2F8CF0);
inline constexpr engine::Color kOrange = engine::Color::FromHex(0xFFA630);
inline constexpr engine::Color kRed = engine::Color::FromHex(0xF0524F);
inline constexpr engine::Color kGold = engine::Color::FromHex(0xFFC83D);
inline constexpr engine::Color kYellow = engine::Color::FromHex(0xFFFF00);

// Dimmed backdrop behind dialogs.
inline constexpr engine::Color kBackdrop = engine::Color(0.f, 0.f, 0.f, 0.6f);

// Text sizes (design units). Nothing is smaller than kTextSmall on a phone-sized screen.
inline constexpr float kTextSmall = 36.f;
inline constexpr float kTextBody = 44.f;
inline constexpr float kTextButton = 52.f;
inline constexpr float kTextTitle = 72.f;
inline constexpr float kTextHuge = 110.f;

// Corner radii and the pressed edge of buttons, in the sprites' own units.
inline constexpr float kPanelCorner = 32.f;
inline constexpr float kButtonCorner = 28.f;
inline constexpr float kButtonEdge = 8.f;

// Disc buttons: how far the face sinks onto its rim, how much darker the rim is, and the share
// of the face an icon covers.
inline constexpr float kDiscRimDepth = 8.f;
inline constexpr float kDiscRimDarken = 0.72f;
inline constexpr float kDiscIconShare = 0.56f;

}  // namespace ui::palette
