/*
 * Searches for a legal move and can play whole games with the moves it finds. Both search styles
 * go through the tray pieces, the turns open to each and the anchor cells, reading the game
 * without changing it. PlayGame then applies the chosen move in a fixed order: turn, drop, remove
 * the crushed blocks. That last step lets the next search see the freed cells.
 */
#include "block1010/core/Bot1010.h"

#include <array>
#include <span>

#include "block1010/core/Hammer1010.h"
#include "block1010/core/Shape1010Utils.h"

namespace {

constexpr int32_t kCells = Utils1010::ROWS * Utils1010::COLS;

// The members a piece can become by turning, with the turns each takes: the piece itself
// first, then its group in turn order.
struct Option {
  const Shape1010Info* shape;
  int32_t turns;
};

// Fills the front of `out` and returns how many entries are valid. The pointers refer to the
// catalogue's own members and are not owned. For a piece at position 2 in a group of four, the
// entries are members 2, 3, 0, 1 with 0, 1, 2, 3 turns.
int32_t Options(const TrayPiece& piece, std::array<Option, 4>& out) {
  if (!piece.info->rotatable) {
    out[0] = {piece.info, 0};
    return 1;
  }
  std::span<const Shape1010Info> members = Shape1010Utils::GetGroupMembers(piece.info->groupID);
  const int32_t count = static_cast<int32_t>(members.size());
  int32_t self = 0;
  while (self < count && members[static_cast<size_t>(self)].shapeID != piece.shapeId) ++self;
  for (int32_t t = 0; t < count && t < 4; ++t) {
    out[static_cast<size_t>(t)] = {&members[static_cast<size_t>((self + t) % count)], t};
  }
  return count < 4 ? count : 4;
}

Coords CellOf(int32_t index) { return {index / Utils1010::COLS, index % Utils1010::COLS}; }

// Piece, turn and cell each start at a random index and wrap round, so no combination is tried
// twice and nullopt comes only after all have been ruled out. A first cell of 95 is followed by 96
// to 99, then 0 to 94.
std::optional<BotMove> ChooseRandom(const Game1010& game, const RandomRange& random) {
  const std::vector<TrayPiece>& pieces = game.GetTray().Pieces();
  const int32_t pieceCount = static_cast<int32_t>(pieces.size());
  const int32_t firstPiece = DrawIndex(random, pieceCount);
  for (int32_t p = 0; p < pieceCount; ++p) {
    const TrayPiece& piece = pieces[static_cast<size_t>((firstPiece + p) % pieceCount)];
    std::array<Option, 4> options{};
    const int32_t optionCount = Options(piece, options);
    const int32_t firstOption = DrawIndex(random, optionCount);
    for (int32_t o = 0; o < optionCount; ++o) {
      const Option& option = options[static_cast<size_t>((firstOption + o) % optionCount)];
      // Ruling out a hopeless shape here saves walking all the cells for it.
      if (!game.GetBoard().HasSolutionForShape(*option.shape)) continue;
      const int32_t firstCell = DrawIndex(random, kCells);
      for (int32_t c = 0; c < kCells; ++c) {
        const Coords anchor = CellOf((firstCell + c) % kCells);
        if (game.GetBoard().CanPlace(*option.shape, anchor)) return BotMove{piece.slot, option.turns, anchor};
      }
    }
  }
  return std::nullopt;
}

// Rows and columns that become full when `cells` are added to the board.
int32_t LinesCompleted(const Board1010& board, const CoordsList& cells) {
  // The cells must be distinct, empty and on the board, which ChooseGreedy ensures by calling
  // CanPlace first. Seven blocks held plus three added fill a row of ten; blocks being crushed
  // count as held.
  std::array<int32_t, Utils1010::ROWS> rowAdds{};
  std::array<int32_t, Utils1010::COLS> colAdds{};
  for (const Coords& c : cells) {
    ++rowAdds[static_cast<size_t>(c.row)];
    ++colAdds[static_cast<size_t>(c.col)];
  }
  int32_t lines = 0;
  for (int32_t r = 0; r < Utils1010::ROWS; ++r) {
    if (rowAdds[static_cast<size_t>(r)] == 0) continue;
    int32_t held = 0;
    for (int32_t c = 0; c < Utils1010::COLS; ++c) held += board.IsGridEmpty(r, c) ? 0 : 1;
    if (held + rowAdds[static_cast<size_t>(r)] == Utils1010::COLS) ++lines;
  }
  for (int32_t c = 0; c < Utils1010::COLS; ++c) {
    if (colAdds[static_cast<size_t>(c)] == 0) continue;
    int32_t held = 0;
    for (int32_t r = 0; r < Utils1010::ROWS; ++r) held += board.IsGridEmpty(r, c) ? 0 : 1;
    if (held + colAdds[static_cast<size_t>(c)] == Utils1010::ROWS) ++lines;
  }
  return lines;
}

std::optional<BotMove> ChooseGreedy(const Game1010& game, const RandomRange& random) {
  const Board1010& board = game.GetBoard();
  std::optional<BotMove> best;
  int32_t bestValue = -1;
  int32_t ties = 0;
  for (const TrayPiece& piece : game.GetTray().Pieces()) {
    std::array<Option, 4> options{};
    const int32_t optionCount = Options(piece, options);
    for (int32_t o = 0; o < optionCount; ++o) {
      const Option& option = options[static_cast<size_t>(o)];
      if (!board.HasSolutionForShape(*option.shape)) continue;
      const int32_t size = static_cast<int32_t>(option.shape->coordsList.size());
      for (int32_t index = 0; index < kCells; ++index) {
        const Coords anchor = CellOf(index);
        if (!board.CanPlace(*option.shape, anchor)) continue;
        // The factor of 100 puts lines ahead of size while a shape has fewer than 100 cells: one
        // line with a single block scores 101, no line with nine blocks scores 9.
        const int32_t value = LinesCompleted(board, Board1010::GetPlacementCells(*option.shape, anchor)) * 100 + size;
        if (value > bestValue) {
          // A better value restarts the tie count at 1. The nth equal move then replaces the held
          // one with a chance of 1 in n, so tied moves are equally likely to win without being
          // stored.
          bestValue = value;
          ties = 1;
          best = BotMove{piece.slot, option.turns, anchor};
        } else if (value == bestValue && DrawIndex(random, ++ties) == 0) {
          best = BotMove{piece.slot, option.turns, anchor};
        }
      }
    }
  }
  return best;
}

}  // namespace

std::optional<BotMove> Bot1010::ChooseMove(const Game1010& game, const RandomRange& random, Style style) {
  return style == Style::Greedy ? ChooseGreedy(game, random) : ChooseRandom(game, random);
}

Bot1010::GameSummary Bot1010::PlayGame(Game1010& game, const RandomRange& random, Style style, int32_t maxDrops) {
  GameSummary summary;
  game.NewGame();
  // Only drops count towards the limit; a knock goes round again without using one up.
  while (summary.drops < maxDrops) {
    const std::optional<BotMove> move = ChooseMove(game, random, style);
    if (!move) {
      const HammerQuota1010 quota{summary.knocks, 0};
      if (JudgeRoundEnd(true, false, quota) == RoundEnd1010::GiveUp) break;
      // The tray has a front piece here because PlacePiece refills it as soon as its last piece is
      // dropped.
      game.Knock(game.GetTray().Pieces().front().slot);
      ++summary.knocks;
      continue;
    }
    // The anchor was chosen for the turned shape, so the turns must come before the drop. Rotating
    // keeps the slot, which therefore still names the same piece.
    for (int32_t t = 0; t < move->turns; ++t) game.Rotate(move->slot);
    const DropEvents events = game.Drop(move->slot, move->anchor);
    // Without this exit, a refused drop would leave the count unchanged and the loop could repeat
    // the same move.
    if (!events.IsPlaced()) break;
    ++summary.drops;
    summary.lines += events.crush.combo;
    game.RemoveAllCrushed();
  }
  summary.score = game.GetScore();
  return summary;
}
