/*
 * Turns text with colour markup into positioned runs and draws them, and can animate a number as
 * that text. LayoutText flattens the markup into plain bytes with a colour index for each, breaks
 * them into lines and cuts each line into runs of one colour. Label caches the result: changed
 * layout settings mark it dirty, Layout rebuilds it when stale, and Draw tints the base-coloured
 * runs in place. Counting rewrites the text as the number changes and so uses the same path.
 */
#include "engine/views/Label.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Node.h"

namespace engine {
namespace {

constexpr std::string_view kOpenTag = "<color=";
constexpr std::string_view kCloseTag = "</color>";

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "<color=#rrggbb>" or "<color=#rrggbbaa>" (optionally quoted) at the start of `s`: the tag's
// length and its colour, or 0.
size_t MatchOpenTag(std::string_view s, Color& out) {
  if (s.substr(0, kOpenTag.size()) != kOpenTag) return 0;
  size_t i = kOpenTag.size();
  const bool quoted = i < s.size() && s[i] == '"';
  if (quoted) ++i;
  if (i >= s.size() || s[i] != '#') return 0;
  ++i;
  size_t digits = 0;
  uint32_t value = 0;
  // Stopping at eight digits keeps the value within 32 bits; a ninth digit then fails the check
  // for the closing quote or bracket.
  while (i + digits < s.size() && HexDigit(s[i + digits]) >= 0 && digits < 8) {
    value = value * 16u + static_cast<uint32_t>(HexDigit(s[i + digits]));
    ++digits;
  }
  if (digits != 6 && digits != 8) return 0;
  i += digits;
  if (quoted) {
    if (i >= s.size() || s[i] != '"') return 0;
    ++i;
  }
  if (i >= s.size() || s[i] != '>') return 0;
  if (digits == 6) {
    out = Color::FromHex(value, 1.f);
  } else {
    // With eight digits the low byte is the alpha: ff800080 gives colour ff8000 and alpha 128/255,
    // about 0.5.
    out = Color::FromHex(value >> 8, static_cast<float>(value & 0xFFu) / 255.f);
  }
  return i + 1;
}

void Append(std::vector<MarkupSpan>& spans, std::string_view text, bool hasColor, Color color) {
  if (text.empty()) return;
  if (!spans.empty() && spans.back().hasColor == hasColor && (!hasColor || spans.back().color == color)) {
    spans.back().text.append(text);
    return;
  }
  spans.push_back({std::string(text), hasColor, color});
}

}  // namespace

std::vector<MarkupSpan> ParseColorMarkup(std::string_view text) {
  std::vector<MarkupSpan> spans;
  std::vector<Color> stack;
  size_t literalStart = 0;
  // Emits the text since literalStart in the innermost open colour, so it must run before the
  // stack changes.
  auto flush = [&](size_t end) {
    Append(spans, text.substr(literalStart, end - literalStart), !stack.empty(),
           stack.empty() ? Color::White() : stack.back());
  };
  for (size_t i = 0; i < text.size();) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    Color c;
    if (const size_t len = MatchOpenTag(text.substr(i), c)) {
      flush(i);
      stack.push_back(c);
      i += len;
      literalStart = i;
      continue;
    }
    // With no tag open, a closing tag is plain text. A tag that is never closed colours the rest
    // of the text.
    if (!stack.empty() && text.substr(i, kCloseTag.size()) == kCloseTag) {
      flush(i);
      stack.pop_back();
      i += kCloseTag.size();
      literalStart = i;
      continue;
    }
    ++i;
  }
  flush(text.size());
  return spans;
}

std::string StripColorMarkup(std::string_view text) {
  std::string out;
  for (const MarkupSpan& s : ParseColorMarkup(text)) out += s.text;
  return out;
}

TextLayout LayoutText(std::string_view text, const TextLayoutOptions& o, const FontMetrics& metrics) {
  TextLayout layout;
  layout.lineHeight = metrics.LineHeight(o.fontSize);

  // Flatten into plain text with a colour index per byte (-1: the base colour).
  std::string plain;
  std::vector<int> colorOf;
  std::vector<Color> colors;
  if (o.richText) {
    for (const MarkupSpan& s : ParseColorMarkup(text)) {
      int index = -1;
      if (s.hasColor) {
        index = static_cast<int>(colors.size());
        colors.push_back(s.color);
      }
      plain += s.text;
      colorOf.insert(colorOf.end(), s.text.size(), index);
    }
  } else {
    plain.assign(text);
    colorOf.assign(plain.size(), -1);
  }

  auto measure = [&](size_t b, size_t e) {
    return metrics.MeasureWidth(std::string_view(plain).substr(b, e - b), o.fontSize);
  };

  // Lines as byte ranges of `plain`.
  std::vector<std::pair<size_t, size_t>> lines;
  const bool wrap = o.wordWrap && o.box.x > 0.f;
  size_t hardStart = 0;
  // The <= lets empty text, or the empty piece after a final newline, still produce a line: "a\n"
  // gives two.
  while (hardStart <= plain.size()) {
    size_t hardEnd = plain.find('\n', hardStart);
    if (hardEnd == std::string::npos) hardEnd = plain.size();
    if (!wrap) {
      lines.emplace_back(hardStart, hardEnd);
    } else {
      size_t start = hardStart;
      // Makes an empty paragraph yield one empty line instead of vanishing.
      bool first = true;
      while (first || start < hardEnd) {
        first = false;
        size_t fit = std::string::npos;
        size_t pos = start;
        // Extends the line a word at a time, measuring from its start. With ten units per
        // character and a box of 50, "aa bb cc" takes "aa", then "aa bb" at 50, and rejects the
        // whole at 80; the next line starts at "cc".
        for (;;) {
          size_t wordEnd = plain.find(' ', pos);
          if (wordEnd == std::string::npos || wordEnd > hardEnd) wordEnd = hardEnd;
          // The first word of a line stays on it even when it alone is too wide.
          if (fit == std::string::npos || measure(start, wordEnd) <= o.box.x) {
            fit = wordEnd;
            if (wordEnd >= hardEnd) break;
            pos = wordEnd + 1;
            continue;
          }
          break;
        }
        lines.emplace_back(start, fit);
        start = fit;
        // The spaces where a line wraps belong to neither line.
        while (start < hardEnd && plain[start] == ' ') ++start;
      }
    }
    if (hardEnd == plain.size()) break;
    hardStart = hardEnd + 1;
  }

  const float lineCount = static_cast<float>(lines.size());
  const float textHeight = lineCount * layout.lineHeight;
  // Y points up and the box is centred on zero. Three lines of 50 in the middle have tops at 75,
  // 25 and -25; at the bottom of a box 200 high the tops are 50, 0 and -50, and the text ends at
  // -100.
  float top = textHeight * 0.5f;
  if (o.valign == TextVAlign::Top) top = std::fabs(o.box.y) * 0.5f;
  if (o.valign == TextVAlign::Bottom) top = -std::fabs(o.box.y) * 0.5f + textHeight;
  const float halfBox = std::fabs(o.box.x) * 0.5f;

  float widest = 0.f;
  for (size_t li = 0; li < lines.size(); ++li) {
    const auto [b, e] = lines[li];
    const float width = measure(b, e);
    widest = std::max(widest, width);
    layout.lines.push_back(plain.substr(b, e - b));
    layout.lineWidths.push_back(width);
    float left = -width * 0.5f;
    if (o.align == TextAlign::Left) left = -halfBox;
    if (o.align == TextAlign::Right) left = halfBox - width;
    const float lineTop = top - static_cast<float>(li) * layout.lineHeight;
    for (size_t r = b; r < e;) {
      size_t re = r;
      while (re < e && colorOf[re] == colorOf[r]) ++re;
      TextRun run;
      run.text = plain.substr(r, re - r);
      // The run starts where the text before it on the line ends, found by measuring that prefix
      // as a whole.
      run.left = left + (r == b ? 0.f : measure(b, r));
      run.top = lineTop;
      run.width = measure(r, re);
      const bool has = colorOf[r] >= 0;
      run.color = has ? colors[static_cast<size_t>(colorOf[r])] : Color::White();
      layout.runs.push_back(std::move(run));
      layout.runHasColor.push_back(has);
      r = re;
    }
  }
  layout.size = {widest, textHeight};
  return layout;
}

// ---------------------------------------------------------------------------------------------

void Label::SetText(std::string text) {
  // Cleared before the equality test, so setting the text already shown still ends a count. The
  // count's callback is then not called.
  counting_ = false;
  if (text == text_) return;
  text_ = std::move(text);
  Invalidate();
}

void Label::SetFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  Invalidate();
}

void Label::SetAlignment(TextAlign align, TextVAlign valign) {
  if (align == align_ && valign == valign_) return;
  align_ = align;
  valign_ = valign;
  Invalidate();
}

void Label::SetWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  Invalidate();
}

void Label::SetRichText(bool on) {
  if (on == richText_) return;
  richText_ = on;
  Invalidate();
}

const TextLayout& Label::Layout() {
  const Vec2 box = node() ? node()->size() : Vec2{};
  const FontMetrics& metrics = CurrentFontMetrics();
  // The generation catches a change inside the same metrics object, which the address alone would
  // not show.
  if (!dirty_ && box == layoutBox_ && &metrics == layoutMetrics_ && metrics.generation() == layoutGeneration_)
    return layout_;
  TextLayoutOptions o;
  o.fontSize = fontSize_;
  o.align = align_;
  o.valign = valign_;
  o.box = box;
  o.wordWrap = wordWrap_;
  o.richText = richText_;
  layout_ = LayoutText(text_, o, metrics);
  layoutBox_ = box;
  layoutMetrics_ = &metrics;
  layoutGeneration_ = metrics.generation();
  dirty_ = false;
  // Fresh runs are white again. An alpha of -1 cannot match Draw's tint, whose alpha is 1, so the
  // next Draw that gets that far tints them.
  tintedFor_ = Color{-1.f, -1.f, -1.f, -1.f};
  return layout_;
}

std::string Label::FormatNumber(std::string_view format, int64_t value) {
  std::string out(format);
  const std::string number = std::to_string(value);
  const std::string_view placeholder = kNumberPlaceholder;
  const size_t at = out.find(placeholder);
  // A format without the placeholder is dropped and the bare number is shown.
  if (at == std::string::npos) return number;
  out.replace(at, placeholder.size(), number);
  return out;
}

void Label::ShowCount(int64_t value) {
  countShown_ = value;
  std::string t = FormatNumber(countFormat_, value);
  if (t != text_) {
    // Set directly because SetText would stop the count.
    text_ = std::move(t);
    Invalidate();
  }
}

void Label::CountTo(int64_t from, int64_t to, float seconds, std::string format, bool unscaledTime,
                    std::function<void()> onComplete) {
  countFrom_ = from;
  countTo_ = to;
  countDuration_ = std::max(0.f, seconds);
  countElapsed_ = 0.f;
  countFormat_ = std::move(format);
  countUnscaled_ = unscaledTime;
  // A callback still waiting from an earlier count is replaced here without being called.
  countDone_ = std::move(onComplete);
  counting_ = true;
  ShowCount(from);
  if (countDuration_ <= 0.f) {
    counting_ = false;
    ShowCount(to);
    // Moved to a local and called last, with counting_ already off, so the callback can start
    // another CountTo without replacing the function being run or having its new count switched
    // off.
    if (auto done = std::move(countDone_)) done();
  }
}

void Label::Update(float deltaTime) {
  if (!counting_) return;
  const float dt = countUnscaled_ ? E().time().unscaledDeltaTime() : deltaTime;
  countElapsed_ += dt;
  if (countElapsed_ >= countDuration_) {
    counting_ = false;
    ShowCount(countTo_);
    if (auto done = std::move(countDone_)) done();
    return;
  }
  const double t = static_cast<double>(countElapsed_) / static_cast<double>(countDuration_);
  // Worked out from the start value each time, so rounding does not add up: 0 to 50 over 2 s gives
  // 12.5 at 0.5 s, shown as 13. Counting down works the same way with a negative difference.
  const auto value = countFrom_ + static_cast<int64_t>(std::llround(static_cast<double>(countTo_ - countFrom_) * t));
  if (value != countShown_) ShowCount(value);
}

void Label::Draw(Renderer& renderer, const DrawState& state) {
  if (text_.empty() || fontSize_ <= 0.f) return;
  const Color base = (node() ? node()->color() : Color::White()) * color_;
  const float alpha = base.a * state.alpha;
  if (alpha <= 0.f) return;
  Layout();
  // Opacity travels in the command instead of the tint, so a fade does not recolour the runs.
  const Color tint{base.r, base.g, base.b, 1.f};
  if (!(tint == tintedFor_)) {
    for (size_t i = 0; i < layout_.runs.size(); ++i)
      if (!layout_.runHasColor[i]) layout_.runs[i].color = tint;
    tintedFor_ = tint;
  }
  TextCommand cmd;
  cmd.world = state.world;
  cmd.fontSize = fontSize_;
  cmd.lineHeight = layout_.lineHeight;
  cmd.runs = layout_.runs;
  cmd.alpha = alpha;
  renderer.DrawText(cmd);
}

}  // namespace engine
