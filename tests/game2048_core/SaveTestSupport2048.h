#pragma once
// The checks the stored-form tests of both 2048 cores run alike: boards of played games read
// back as they were, and tables of stored texts with what reading them must keep and report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Random.h"
#include "tests/game2048_core/Game2048TestSupport.h"

namespace game2048_test {

// Every board of a seeded bot game, written and read back, is the same board without a
// problem. `play(rng, see)` plays the game, calling see(game) after every move.
template <class Play, class Write, class Read>
void ExpectPlayedBoardsComeBack(Play&& play, Write&& write, Read&& read) {
  engine::Random rng(7);
  int checked = 0;
  play(rng, [&](const auto& game) {
    std::vector<std::string> problems;
    const auto back = read(write(game.Board()), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_TRUE(back.Cells().SameLayout(game.Board().Cells()));
    ++checked;
  });
  EXPECT_GT(checked, 10);
}

// A stored board text, the board reading it must give, how many problems it reports, and
// whether the game can go on from it.
struct ReadCase {
  const char* what;
  const char* text;
  board_picture::Picture board;
  size_t problems;
  bool continued;
};

template <class Read, class PictureOf, class CanContinue>
void ExpectBoardReads(const std::vector<ReadCase>& cases, Read&& read, PictureOf&& pictureOf, CanContinue&& canContinue) {
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> problems;
    const auto board = read(c.text, problems);
    EXPECT_EQ(pictureOf(board), board_picture::Normalised(c.board));
    EXPECT_EQ(problems.size(), c.problems);
    for (const std::string& p : problems) EXPECT_FALSE(p.empty());
    EXPECT_EQ(canContinue(board), c.continued);
  }
}

// A stored next-block text and whether it reads; one that does not reports one problem.
struct NextInfoCase {
  const char* text;
  bool read;
};

template <class Read>
void ExpectNextInfoReads(const std::vector<NextInfoCase>& cases, Read&& read) {
  for (const NextInfoCase& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> problems;
    const auto info = read(c.text, problems);
    EXPECT_EQ(info.has_value(), c.read);
    EXPECT_EQ(problems.size(), c.read ? 0u : 1u);
  }
}

}  // namespace game2048_test
