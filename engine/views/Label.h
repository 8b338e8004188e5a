#pragma once
// Text in its node's rectangle: a size in design units, a colour (times the node colour),
// alignment, "\n" line breaks, optional word wrap to the node width, and the colour markup
// <color=#rrggbb>...</color> (also #rrggbbaa; tags nest). A tag that is not well formed is
// shown as written, so a stray "<" never eats text.
//
// Layout is done in design units and kept until the text, the size, the width or the font
// changes; drawing reuses it, and the renderer caches each run's raster.
//
// Counting text: CountTo shows whole numbers running from one value to another over a time,
// through a format where "{0}" stands for the number ("+{0}").
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Renderer.h"

namespace engine {

enum class TextAlign : uint8_t { Left, Center, Right };
enum class TextVAlign : uint8_t { Top, Middle, Bottom };

struct MarkupSpan {
  std::string text;
  bool hasColor = false;  // false: the label's own colour
  Color color;
};
// Splits markup into spans of one colour. Adjacent spans of the same colour are merged.
std::vector<MarkupSpan> ParseColorMarkup(std::string_view text);
// The text without its markup.
std::string StripColorMarkup(std::string_view text);

struct TextLayoutOptions {
  float fontSize = 0.f;
  TextAlign align = TextAlign::Center;
  TextVAlign valign = TextVAlign::Middle;
  Vec2 box;                 // the node's size: alignment is within it
  bool wordWrap = false;    // wrap at spaces to box.x (when box.x > 0)
  bool richText = true;
};

struct TextLayout {
  // Runs of the base colour carry Color::White() here and are tinted when drawn.
  std::vector<TextRun> runs;
  std::vector<bool> runHasColor;
  std::vector<std::string> lines;  // plain text of each line
  std::vector<float> lineWidths;
  float lineHeight = 0.f;
  Vec2 size;  // widest line x number of lines times the line height
};
TextLayout LayoutText(std::string_view text, const TextLayoutOptions& options, const FontMetrics& metrics);

class Label : public Component {
 public:
  static constexpr float kDefaultFontSize = 48.f;
  static constexpr const char* kNumberPlaceholder = "{0}";

  Label() = default;
  explicit Label(std::string text, float fontSize = kDefaultFontSize) : text_(std::move(text)), fontSize_(fontSize) {}

  void SetText(std::string text);
  const std::string& text() const { return text_; }
  void SetFontSize(float size);
  float fontSize() const { return fontSize_; }
  void SetColor(Color c) { color_ = c; }
  Color color() const { return color_; }
  void SetAlignment(TextAlign align, TextVAlign valign);
  TextAlign align() const { return align_; }
  TextVAlign valign() const { return valign_; }
  void SetWordWrap(bool on);
  bool wordWrap() const { return wordWrap_; }
  void SetRichText(bool on);
  bool richText() const { return richText_; }

  // The layout for the current text, size and node rectangle (recomputed only when stale).
  const TextLayout& Layout();
  // Size of the laid-out text in design units.
  Vec2 PreferredSize() { return Layout().size; }

  // Counts from `from` to `to` in `seconds`, showing each whole number through `format`.
  // Game time by default; unscaled time on request. A new CountTo or SetText stops a running
  // count.
  void CountTo(int64_t from, int64_t to, float seconds, std::string format = kNumberPlaceholder,
               bool unscaledTime = false, std::function<void()> onComplete = {});
  bool counting() const { return counting_; }
  void StopCounting() { counting_ = false; }
  // "{0}" in format replaced by the number.
  static std::string FormatNumber(std::string_view format, int64_t value);

  void Update(float deltaTime) override;
  void Draw(Renderer& renderer, const DrawState& state) override;

 private:
  void Invalidate() { dirty_ = true; }
  void ShowCount(int64_t value);

  std::string text_;
  float fontSize_ = kDefaultFontSize;
  Color color_;
  TextAlign align_ = TextAlign::Center;
  TextVAlign valign_ = TextVAlign::Middle;
  bool wordWrap_ = false;
  bool richText_ = true;

  TextLayout layout_;
  bool dirty_ = true;
  Vec2 layoutBox_;
  const FontMetrics* layoutMetrics_ = nullptr;
  uint32_t layoutGeneration_ = 0;
  Color tintedFor_{-1.f, -1.f, -1.f, -1.f};  // base colour the runs are tinted for

  bool counting_ = false;
  bool countUnscaled_ = false;
  int64_t countFrom_ = 0, countTo_ = 0, countShown_ = 0;
  float countDuration_ = 0.f, countElapsed_ = 0.f;
  std::string countFormat_;
  std::function<void()> countDone_;
};

}  // namespace engine
