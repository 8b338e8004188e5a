// Draws the themes dialog (both pages) and the level list over the Ball Sort screen for the
// project's pages. Only when ZANDREL_WRITE_DOCS=1; otherwise skipped.
#include "ListsFixture.h"

#include <cstdlib>
#include <memory>

#include "platform/headless/HeadlessHost.h"

namespace {

class DocsScreenshots : public ListsTest {};

TEST_F(DocsScreenshots, ThemesAndLevelList) {
  const char* write = std::getenv("ZANDREL_WRITE_DOCS");
  if (!write || std::string(write) != "1") GTEST_SKIP() << "set ZANDREL_WRITE_DOCS=1 to draw the docs pictures";
  const char* outDir = std::getenv("ZANDREL_DOCS_OUT");
  const std::string dir = outDir && *outDir ? outDir : ZANDREL_DOCS_DIR;
  auto host = platform::HeadlessHost::Create(platform::HeadlessOptions{});
  ASSERT_NE(host, nullptr);

  // A player on level 450 with two backgrounds bought and some coins.
  store_.SetInt(UserData::KEY_COIN, 1250);
  store_.SetString(DataBallUtils::KEY_BG_UNLOCK, "1,3");
  OpenBallSort(449);

  DialogThemes* themes = OpenThemes();
  test::Run(0.5);
  EXPECT_TRUE(host->Screenshot(dir + "/themes_balls.png"));
  themes->OnClickColorBlind(true);
  themes->OnClickBgs();
  test::Run(0.6);
  EXPECT_TRUE(host->Screenshot(dir + "/themes_backgrounds.png"));
  themes->OnClickColorBlind(false);
  themes->OnClickClose();
  test::Frames(2);

  OpenLevelList();
  test::Run(1.0);
  EXPECT_TRUE(host->Screenshot(dir + "/level_list.png"));
}

}  // namespace
