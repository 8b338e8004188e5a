// Thousands of seeded random games, each move checked against a board of our own kept from
// the events alone: no cell is ever held twice, every cleared line was full, the score is
// what the events credited, every refill has three colours, the saved lists restore the same
// game, turning any piece through its family returns it, and a dead end is offered the hammer
// at 100, 140 and 180 coins until the quota is spent, which ends the game.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "block1010/core/Bot1010.h"
#include "block1010/core/Game1010.h"
#include "block1010/core/Hammer1010.h"
#include "block1010/core/Reward1010.h"
#include "block1010/core/Shape1010Utils.h"
#include "TestRandom.h"

namespace {

// The counts at the end are measured against this number: more than ten drops a game on average,
// and more than half of the games played to their end.
constexpr int kGames = 2000;
// Bounds one game in passes of the loop. A knock uses up a pass as a drop does, while removing
// pending crushes does not; a game that runs out of passes is not counted in gamesEnded.
constexpr int kMaxDrops = 400;
constexpr int32_t kHammerPrices[] = {100, 140, 180};

// The board as the events tell it.
struct ShadowBoard {
  // ExpectSameAsShadow compares whole arrays with what GetColor answers, so this must equal the
  // board's own value for a free cell.
  static constexpr int32_t EMPTY = -1;
  std::array<int32_t, 100> color;
  // A crushed block keeps its colour and its cell until it is removed, so the mark lies beside the
  // colour and does not replace it.
  std::array<bool, 100> crushed{};
  ShadowBoard() { color.fill(EMPTY); }
  // Counts row by row, so (3,4) is index 34. There is no bounds check here: CheckDrop asks
  // IsGridValid before it uses a placed cell.
  static size_t At(const Coords& c) { return static_cast<size_t>(c.row * Utils1010::COLS + c.col); }
  void RemoveCrushed() {
    for (size_t i = 0; i < color.size(); ++i) {
      if (crushed[i]) color[i] = EMPTY;
      crushed[i] = false;
    }
  }
};

// Game 0 unlocks nothing, game 1 the whole list, game 2 each group with an even chance, and then
// the cycle repeats. Only the third kind draws from the random source, because the test for 1
// comes first.
std::vector<int32_t> UnlockedFor(int gameIndex, SeededRandom& random) {
  std::vector<int32_t> groups;
  if (gameIndex % 3 == 0) return groups;
  for (int32_t gid : Shape1010Utils::GetShapeGroupList2Unlock()) {
    if (gameIndex % 3 == 1 || random(0, 2) == 0) groups.push_back(gid);
  }
  return groups;
}

// A failed ASSERT leaves only this helper and not the test, so the caller has to ask
// HasFatalFailure before going on. The same holds for the other void helpers here.
void ExpectRefill(const std::vector<TrayPiece>& refill) {
  ASSERT_EQ(refill.size(), 3u);
  std::set<int32_t> colors;
  for (size_t i = 0; i < refill.size(); ++i) {
    ASSERT_EQ(refill[i].slot, static_cast<int32_t>(i));
    ASSERT_TRUE(Utils1010::IsValidColor(refill[i].color));
    colors.insert(refill[i].color);
  }
  ASSERT_EQ(colors.size(), 3u);
}

// Reads every cell through the getters, so a block that no event mentioned shows up as a
// difference too. A crushed block must still report its colour until it is removed.
void ExpectSameAsShadow(const Game1010& game, const ShadowBoard& shadow) {
  std::array<int32_t, 100> color{};
  std::array<bool, 100> crushed{};
  for (int32_t r = 0; r < Utils1010::ROWS; ++r) {
    for (int32_t c = 0; c < Utils1010::COLS; ++c) {
      color[ShadowBoard::At({r, c})] = game.GetBoard().GetColor({r, c});
      crushed[ShadowBoard::At({r, c})] = game.GetBoard().IsCrushed({r, c});
    }
  }
  ASSERT_EQ(color, shadow.color);
  ASSERT_EQ(crushed, shadow.crushed);
}

// Checks one drop's events against the shadow board and brings the shadow up to date.
void CheckDrop(const DropEvents& events, ShadowBoard& shadow, int64_t& credited) {
  ASSERT_TRUE(events.IsPlaced());
  ASSERT_EQ(events.placed.size(), events.piece.info->coordsList.size());
  for (const Coords& cell : events.placed) {
    ASSERT_TRUE(Utils1010::IsGridValid(cell));
    ASSERT_EQ(shadow.color[ShadowBoard::At(cell)], ShadowBoard::EMPTY) << "cell " << cell.ToString() << " held twice";
    shadow.color[ShadowBoard::At(cell)] = events.piece.color;
  }
  const LineCrush& crush = events.crush;
  ASSERT_EQ(crush.combo, static_cast<int32_t>(crush.lines.size()));
  ASSERT_EQ(crush.effectPoints, Utils1010::BASE_SCORE_ON_CRUSH * crush.combo);
  std::array<bool, 100> inLine{};
  for (const ClearedLine& line : crush.lines) {
    for (const Coords& cell : line.line.lineCoords) {
      ASSERT_NE(shadow.color[ShadowBoard::At(cell)], ShadowBoard::EMPTY) << "cleared line was not full";
      inLine[ShadowBoard::At(cell)] = true;
    }
    // A line bursts outwards from its source, which has to be one of the cells just filled by this
    // drop.
    ASSERT_NE(std::find(events.placed.begin(), events.placed.end(), line.source), events.placed.end());
  }
  int64_t effects = 0;
  int32_t last = 0;
  for (const CrushedBlock& block : crush.crushed) {
    const size_t at = ShadowBoard::At(block.cell);
    ASSERT_TRUE(inLine[at]) << "crushed outside a full line";
    ASSERT_FALSE(shadow.crushed[at]) << "crushed twice";
    ASSERT_EQ(block.color, shadow.color[at]);
    ASSERT_FALSE(block.distances.empty());
    // A cell lies in one row and one column, so at most two lines reach it. Where both distances
    // are equal they stand as one entry, which the set comparison below checks.
    ASSERT_TRUE(block.distances.size() <= 2);
    ASSERT_TRUE(std::is_sorted(block.distances.begin(), block.distances.end()));
    ASSERT_EQ(std::set<int32_t>(block.distances.begin(), block.distances.end()).size(), block.distances.size());
    shadow.crushed[at] = true;
    effects += static_cast<int64_t>(block.distances.size());
    last = std::max(last, block.LastDistance());
  }
  // Without any cleared line the loop leaves last at 0, so that is what such a drop must report.
  ASSERT_EQ(crush.lastDistance, last);
  for (size_t i = 0; i < inLine.size(); ++i) {
    // Together with the check that nothing outside a line was crushed, this makes the crushed
    // blocks exactly the cells of the cleared lines.
    ASSERT_TRUE(!inLine[i] || shadow.crushed[i]) << "a block of a full line was left";
  }
  // A block pays once for each of its distances. A row and a column crossing at the dropped block
  // have 19 blocks with one distance each, 19 x 20 = 380; if the crossing has two different
  // distances it pays twice, giving 400.
  ASSERT_EQ(crush.scoreAdded, crush.effectPoints * effects);
  credited += crush.scoreAdded;
  if (!events.refill.empty()) ExpectRefill(events.refill);
}

void CheckRestoreGivesTheSameGame(const Game1010& game) {
  // The copy has a random source of its own that answers with the lower bound, so it shares
  // nothing with the game but the two lists.
  Game1010 copy([](int min, int) { return min; });
  ASSERT_TRUE(copy.Restore(game.SaveBoard(), game.SaveTray()).empty());
  ASSERT_EQ(copy.SaveBoard(), game.SaveBoard());
  ASSERT_EQ(copy.SaveTray(), game.SaveTray());
  for (const Board1010::Block& block : game.GetBoard().GetBlocks()) {
    // Crushed blocks are left out of the saved list, so the copy has a free cell where the game
    // still holds one.
    ASSERT_EQ(copy.GetBoard().GetColor(block.cell), block.crushed ? Board1010::NO_BLOCK : block.color);
  }
}

// Turns a rotatable piece a whole family round (which must return it), then a random number
// of times more.
void TurnSomePiece(Game1010& game, SeededRandom& random) {
  const std::vector<TrayPiece>& pieces = game.GetTray().Pieces();
  // Copied, because the turns below change the tray and the checks need the piece as it was. The
  // tray must not be empty; the drop that empties it also refills it.
  const TrayPiece piece = pieces[static_cast<size_t>(random(0, static_cast<int>(pieces.size())))];
  if (!piece.info->rotatable) return;
  const size_t members = Shape1010Utils::GetGroupMembers(piece.info->groupID).size();
  // One turn for each member closes the circle: 1301 goes through 1302, 1303 and 1304 and is
  // itself again after the fourth.
  for (size_t t = 0; t < members; ++t) ASSERT_TRUE(game.Rotate(piece.slot).rotated);
  ASSERT_EQ(game.GetTray().At(piece.slot)->shapeId, piece.shapeId);
  ASSERT_EQ(game.GetTray().At(piece.slot)->color, piece.color);
  for (int t = random(0, 4); t > 0; --t) ASSERT_TRUE(game.Rotate(piece.slot).rotated);
}

}  // namespace

TEST(Game1010Property, SeededRandomGamesKeepTheRules) {
  // This one source feeds the games, the bot and the test's own choices, so the seed repeats the
  // whole run, and one draw more or less changes everything after it. The games keep a range that
  // points to it, so it must outlive them.
  SeededRandom random(20240601);
  int64_t totalDrops = 0;
  int gamesEnded = 0;
  for (int g = 0; g < kGames; ++g) {
    Game1010 game(random.AsRange());
    // Has to come before NewGame, which already deals the first three pieces.
    game.SetUnlockedGroups(UnlockedFor(g, random));
    ExpectRefill(game.NewGame());
    ASSERT_FALSE(HasFatalFailure());
    ShadowBoard shadow;
    int64_t credited = 0;
    int32_t knocks = 0;
    HammerQuota1010 quota;
    for (int drop = 0; drop < kMaxDrops; ++drop) {
      if (random(0, 3) == 0) TurnSomePiece(game, random);
      ASSERT_FALSE(HasFatalFailure());
      const std::optional<BotMove> move = Bot1010::ChooseMove(game, random.AsRange(), Bot1010::Style::Random);
      if (!move) {
        // A controller judges the game only once every crush has ended.
        if (game.HasCrushed()) {
          // Blocks being crushed still hold their cells, so a missing move may only mean that they
          // are in the way. They are removed on both boards and the bot is asked again.
          game.RemoveAllCrushed();
          shadow.RemoveCrushed();
          // Cancels the loop's increment, so this pass is not charged. The next pass finds nothing
          // crushed and cannot come here again.
          --drop;
          continue;
        }
        ASSERT_TRUE(game.IsGameOver());
        // The end of the round: the hammer while uses are left (paid either way, at the
        // price of its turn), then the end of the game and its reward.
        const RoundEnd1010 verdict = JudgeRoundEnd(true, false, quota);
        // The second flag outranks the quota: the answer is to wait whether uses are left or not.
        ASSERT_EQ(JudgeRoundEnd(true, true, quota), RoundEnd1010::WaitForBonus);
        if (verdict == RoundEnd1010::GiveUp) {
          ASSERT_EQ(quota.Used(), Utils1010::REVIVE_TIME);
          const int32_t reward = Reward1010::GetCoinBonus(game.GetScore());
          // Whole hundreds only: 2345 gives 23. Below 100 points the minimum is paid, and from
          // 10000 on the maximum.
          const int32_t perHundred = game.GetScore() / Reward1010::GAME_OVER_SCORE_STEP;
          ASSERT_EQ(reward, perHundred == 0 ? Reward1010::GAME_OVER_MIN : std::min(perHundred, Reward1010::GAME_OVER_MAX));
          ++gamesEnded;
          break;
        }
        ASSERT_EQ(verdict, RoundEnd1010::OfferKnock);
        // Price and index both follow the uses so far, so they are compared before Record adds
        // this one.
        ASSERT_EQ(quota.Price(), kHammerPrices[static_cast<size_t>(quota.Used())]);
        ASSERT_EQ(quota.UsesLeft(), Utils1010::REVIVE_TIME - knocks);
        quota.Record(random(0, 2) == 0);
        // Slot and colour are read first, because Knock puts a single block in the place of this
        // piece.
        const int32_t slot = game.GetTray().Pieces().front().slot;
        const int32_t color = game.GetTray().Pieces().front().color;
        const std::optional<TrayPiece> single = game.Knock(slot);
        ASSERT_TRUE(single.has_value());
        ASSERT_EQ(single->shapeId, Utils1010::KNOCK_SHAPE_ID);
        ASSERT_EQ(single->color, color);
        ASSERT_TRUE(game.IsPieceEnabled(slot)) << "a single block always fits";
        ++knocks;
        continue;
      }
      // The anchor belongs to the piece as it stands after its turns, so CanPlace is asked only
      // then.
      for (int32_t t = 0; t < move->turns; ++t) ASSERT_TRUE(game.Rotate(move->slot).rotated);
      ASSERT_TRUE(game.CanPlace(move->slot, move->anchor));
      // Taken before the drop, since Drop refills an emptied tray itself and the size afterwards
      // no longer tells.
      const bool lastPiece = game.GetTray().Pieces().size() == 1;
      const DropEvents events = game.Drop(move->slot, move->anchor);
      CheckDrop(events, shadow, credited);
      ASSERT_FALSE(HasFatalFailure());
      ASSERT_EQ(lastPiece, !events.refill.empty()) << "refill exactly when the tray emptied";
      ASSERT_EQ(game.GetScore(), credited) << "score is what the events credited";
      ++totalDrops;

      // Crushes end at once, one block at a time, or only after the next drop.
      switch (random(0, 3)) {
        case 0:
          game.RemoveAllCrushed();
          shadow.RemoveCrushed();
          // The drop's verdict must match the board once every crushed block is gone. The other
          // two cases can leave some standing, so they do not compare it.
          ASSERT_EQ(game.IsGameOver(), events.gameOver);
          break;
        case 1:
          // Only the blocks of this drop go; those left standing by an earlier drop stay crushed
          // on both boards.
          for (const CrushedBlock& block : events.crush.crushed) {
            ASSERT_TRUE(game.RemoveCrushedBlock(block.cell));
            shadow.color[ShadowBoard::At(block.cell)] = ShadowBoard::EMPTY;
            shadow.crushed[ShadowBoard::At(block.cell)] = false;
          }
          break;
        default:
          break;
      }
      ExpectSameAsShadow(game, shadow);
      ASSERT_FALSE(HasFatalFailure());
      if (drop % 16 == 0) CheckRestoreGivesTheSameGame(game);
      ASSERT_FALSE(HasFatalFailure());
    }
  }
  EXPECT_GT(totalDrops, kGames * 10) << "the games were played, not cut short";
  EXPECT_GT(gamesEnded, kGames / 2) << "most games reached their end after the hammer";
}
