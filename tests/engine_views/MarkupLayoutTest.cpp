// Colour markup, text layout and counting labels.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/views/Label.h"

namespace {

using engine::Color;
using engine::TextAlign;
using engine::TextVAlign;

// Every byte is half an em wide; lines are one em apart. Easy to reason about.
class FixedMetrics final : public engine::FontMetrics {
 public:
  // Counts bytes, not characters, so expected widths are exact only for ASCII text: at size 20,
  // four letters are 40 wide.
  float MeasureWidth(std::string_view utf8, float fontSize) const override {
    return static_cast<float>(utf8.size()) * fontSize * 0.5f;
  }
  float LineHeight(float fontSize) const override { return fontSize; }
};

// One input and the spans it should give; -1 lies outside the colour range and so can mark text
// without a colour.
struct MarkupCase {
  const char* input;
  std::vector<std::pair<std::string, int>> spans;  // text and colour (0xRRGGBB, -1: base)
};

TEST(ColorMarkup, ParsesWellFormedTagsAndLeavesTheRestAsText) {
  // The cases fix these rules: a closing tag returns to the enclosing colour, an unclosed tag
  // colours the rest, and a malformed tag stays visible together with its closing tag. Empty spans
  // are dropped, and neighbours of the same colour become one span.
  const std::vector<MarkupCase> cases = {
      {"plain", {{"plain", -1}}},
      {"", {}},
      {"Only <color=#ffff00>SAME COLOR</color> Block", {{"Only ", -1}, {"SAME COLOR", 0xFFFF00}, {" Block", -1}}},
      {"<color=#FF0000>a<color=#00ff00>b</color>c</color>d",
       {{"a", 0xFF0000}, {"b", 0x00FF00}, {"c", 0xFF0000}, {"d", -1}}},
      {"<color=#ff0000>unclosed", {{"unclosed", 0xFF0000}}},
      {"stray</color> close", {{"stray</color> close", -1}}},
      {"<color=#ff00>short</color>", {{"<color=#ff00>short</color>", -1}}},
      {"<color=#gg0000>bad</color>", {{"<color=#gg0000>bad</color>", -1}}},
      {"a < b <color=\"#0000ff\">q</color>", {{"a < b ", -1}, {"q", 0x0000FF}}},
      {"<color=#ff0000></color>x", {{"x", -1}}},
      {"<color=#ff0000>a</color><color=#ff0000>b</color>", {{"ab", 0xFF0000}}},
  };
  for (const MarkupCase& c : cases) {
    SCOPED_TRACE(c.input);
    const auto spans = engine::ParseColorMarkup(c.input);
    // Stops here on a wrong count, since the loop indexes both lists with the same i.
    ASSERT_EQ(spans.size(), c.spans.size());
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].first);
      EXPECT_EQ(spans[i].hasColor, c.spans[i].second >= 0);
      if (c.spans[i].second >= 0) {
        EXPECT_EQ(spans[i].color, Color::FromHex(static_cast<uint32_t>(c.spans[i].second)));
      }
    }
  }
}

TEST(ColorMarkup, EightDigitsCarryAlpha) {
  const auto spans = engine::ParseColorMarkup("<color=#ff000080>half</color>");
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_FLOAT_EQ(spans[0].color.r, 1.f);
  // The last two digits are the alpha: hex 80 is 128, so 128 / 255.
  EXPECT_NEAR(spans[0].color.a, 128.f / 255.f, 1e-6f);
  EXPECT_EQ(engine::StripColorMarkup("x<color=#ff000080>half</color>y"), "xhalfy");
}

// Takes the options by value, so a test can go on changing its own copy between calls.
engine::TextLayout Layout(const char* text, engine::TextLayoutOptions o) {
  static const FixedMetrics metrics;
  return engine::LayoutText(text, o, metrics);
}

TEST(TextLayout, BreaksLinesAtNewlinesAndAlignsThem) {
  engine::TextLayoutOptions o;
  o.fontSize = 20.f;  // 10 units per byte, lines 20 apart
  o.box = {200.f, 100.f};
  // The trailing newline opens a third, empty line. It counts towards the height, 3 * 20 = 60, but
  // yields no run, hence two runs.
  const auto centred = Layout("abcd\nab\n", o);
  ASSERT_EQ(centred.lines, (std::vector<std::string>{"abcd", "ab", ""}));
  EXPECT_EQ(centred.size, engine::Vec2(40.f, 60.f));
  ASSERT_EQ(centred.runs.size(), 2u);
  // Coordinates have the box centre as origin and y upwards: a 40 wide line starts at -20, and a
  // 60 high block has its top at 30.
  EXPECT_FLOAT_EQ(centred.runs[0].left, -20.f);
  EXPECT_FLOAT_EQ(centred.runs[0].top, 30.f);  // three lines centred vertically
  EXPECT_FLOAT_EQ(centred.runs[1].left, -10.f);
  EXPECT_FLOAT_EQ(centred.runs[1].top, 10.f);

  o.align = TextAlign::Left;
  o.valign = TextVAlign::Top;
  const auto topLeft = Layout("abcd\nab", o);
  EXPECT_FLOAT_EQ(topLeft.runs[1].left, -100.f);
  EXPECT_FLOAT_EQ(topLeft.runs[0].top, 50.f);
  o.align = TextAlign::Right;
  o.valign = TextVAlign::Bottom;
  const auto bottomRight = Layout("abcd\nab", o);
  // The second line is 20 wide and ends at the right edge, 100; its top lies one line height above
  // the bottom edge at -50.
  EXPECT_FLOAT_EQ(bottomRight.runs[1].left, 100.f - 20.f);
  EXPECT_FLOAT_EQ(bottomRight.runs[1].top, -50.f + 20.f);
}

TEST(TextLayout, WrapsAtSpacesToTheWidthAndKeepsLongWordsWhole) {
  engine::TextLayoutOptions o;
  o.fontSize = 20.f;
  // A box height of 0 does not limit the number of lines.
  o.box = {100.f, 0.f};  // ten bytes per line
  o.wordWrap = true;
  // "one two three" would be 13 bytes, so the break comes before "three"; "three four" is exactly
  // 10 and still fits.
  EXPECT_EQ(Layout("one two three four", o).lines, (std::vector<std::string>{"one two", "three four"}));
  EXPECT_EQ(Layout("abcdefghijklmn xy", o).lines, (std::vector<std::string>{"abcdefghijklmn", "xy"}));
  // The empty line between two newlines is kept, and wrapping starts afresh after it.
  EXPECT_EQ(Layout("ab\n\ncd ef gh ij", o).lines, (std::vector<std::string>{"ab", "", "cd ef gh", "ij"}));
  o.wordWrap = false;
  EXPECT_EQ(Layout("one two three four", o).lines, (std::vector<std::string>{"one two three four"}));
}

TEST(TextLayout, ColouredRunsSitWhereTheirTextIs) {
  engine::TextLayoutOptions o;
  o.fontSize = 20.f;
  o.align = TextAlign::Left;
  o.box = {200.f, 40.f};
  const auto l = Layout("ab<color=#ff0000>cd</color>e", o);
  ASSERT_EQ(l.runs.size(), 3u);
  EXPECT_EQ(l.runs[1].text, "cd");
  EXPECT_TRUE(l.runHasColor[1]);
  EXPECT_FALSE(l.runHasColor[0]);
  // Tags take up no width: the run starts after the two visible bytes before it, 20 units from the
  // left edge at -100.
  EXPECT_FLOAT_EQ(l.runs[1].left, -100.f + 20.f);
  EXPECT_FLOAT_EQ(l.runs[1].width, 20.f);
  EXPECT_FLOAT_EQ(l.runs[2].left, -100.f + 40.f);
  o.richText = false;
  EXPECT_EQ(Layout("ab<color=#ff0000>cd</color>e", o).lines[0], "ab<color=#ff0000>cd</color>e");
}

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::E().Reset();
    engine::SetCurrentResources(nullptr);
  }
  void TearDown() override { engine::E().Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::E().Tick(1.f / 60.f);
  }
};

TEST_F(LabelTest, LayoutIsKeptUntilTextSizeOrWidthChanges) {
  engine::Node* n = engine::E().overlayRoot()->AddChild("L");
  n->SetSize({300.f, 100.f});
  auto* label = n->AddComponent<engine::Label>("hello world", 40.f);
  const engine::TextLayout* first = &label->Layout();
  // The lines are copied, so the check after SetText does not compare the label's layout with
  // itself.
  const auto lines = first->lines;
  label->SetText("hello world");  // same text: nothing to do
  EXPECT_EQ(label->Layout().lines, lines);
  label->SetWordWrap(true);
  n->SetSize({150.f, 100.f});
  EXPECT_EQ(label->Layout().lines.size(), 2u);
}

TEST_F(LabelTest, CountToRunsThroughTheNumbersAndEndsExactly) {
  engine::Node* n = engine::E().overlayRoot()->AddChild("Score");
  auto* label = n->AddComponent<engine::Label>();
  int done = 0;
  // The first number is shown at once, before any frame. Halfway through the second, 30 frames in,
  // the count is 60.
  label->CountTo(0, 120, 1.f, "+{0}", false, [&] { ++done; });
  EXPECT_EQ(label->text(), "+0");
  Frames(30);
  EXPECT_EQ(label->text(), "+60");
  EXPECT_TRUE(label->counting());
  // That makes 61 frames, one more than 1 s needs, so rounding in the summed frame times cannot
  // leave the count unfinished.
  Frames(31);
  EXPECT_EQ(label->text(), "+120");
  EXPECT_FALSE(label->counting());
  EXPECT_EQ(done, 1);
  // Paused game time does not stop an unscaled count.
  engine::E().time().SetTimeScale(0.f);
  // The last argument selects unscaled time; this count also runs downwards.
  label->CountTo(10, 0, 0.5f, "{0}", true);
  Frames(31);
  EXPECT_EQ(label->text(), "0");
  // With a duration of 0 the final number is set straight away, with no frame needed.
  label->CountTo(0, 5, 0.f);
  EXPECT_EQ(label->text(), "5");
}

TEST(LabelFormat, ReplacesThePlaceholder) {
  EXPECT_EQ(engine::Label::FormatNumber("{0}", -5), "-5");
  EXPECT_EQ(engine::Label::FormatNumber("Level {0}!", 12), "Level 12!");
  // A format without the placeholder is dropped altogether, and the bare number is returned.
  EXPECT_EQ(engine::Label::FormatNumber("none", 3), "3");
}

}  // namespace
