#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/Log.h"
#include "platform/view/CollectionView.h"
#include "platform/view/Controls.h"
#include "platform/view/Window.h"

namespace {

using plat::CellPtr;
using plat::CollectionView;
using plat::IndexPath;
using plat::Point;
using plat::Rect;
using plat::Size;

int made = 0, reused = 0;

class Tile : public plat::CollectionViewCell {
 public:
  Tile() { ++made; }
  void prepareForReuse() override { ++reused; }
  IndexPath shows;
};

class CollectionViewSource : public plat::CollectionDataSource {
 public:
  std::vector<int> counts{300};
  std::string reuseId = "tile";
  int numberOfSections(CollectionView&) override { return int(counts.size()); }
  int numberOfItems(CollectionView&, int s) override { return counts[size_t(s)]; }
  CellPtr cell(CollectionView& cv, IndexPath ip) override {
    auto c = cv.dequeueCell(reuseId, ip);
    if (auto* t = dynamic_cast<Tile*>(c.get())) t->shows = ip;
    return c;
  }
  plat::ViewPtr supplementary(CollectionView& cv, std::string_view kind, IndexPath ip) override {
    return cv.dequeueSupplementary(kind, "title", ip);
  }
};

class Picks : public plat::CollectionDelegate {
 public:
  std::vector<std::string> log;
  void didSelect(CollectionView&, IndexPath ip) override { log.push_back("select " + std::to_string(ip.item)); }
  void didDeselect(CollectionView&, IndexPath ip) override { log.push_back("deselect " + std::to_string(ip.item)); }
  void didHighlight(CollectionView&, IndexPath ip) override { log.push_back("highlight " + std::to_string(ip.item)); }
};

class CollectionViewTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    made = reused = 0;
    window = std::make_shared<plat::Window>(Rect(0, 0, 375, 667));
    plat::FlowLayout layout;
    layout.itemSize = {100, 100};
    layout.minimumInteritemSpacing = layout.minimumLineSpacing = 0;
    cv = std::make_shared<CollectionView>(Rect(0, 0, 300, 400), layout);
    cv->registerCell("tile", [] { return std::make_shared<Tile>(); });
    source = std::make_shared<CollectionViewSource>();
    cv->dataSource = source;
    window->addSubview(cv);
    cv->layoutIfNeeded();
  }
  std::vector<int> shownItems() const {
    std::vector<int> out;
    for (auto& ip : cv->indexPathsForVisibleItems()) out.push_back(ip.item);
    return out;
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<CollectionView> cv;
  std::shared_ptr<CollectionViewSource> source;
};

TEST_F(CollectionViewTest, OnlyVisibleItemsHaveCellsAndScrollingReusesThem) {
  EXPECT_EQ(cv->contentSize(), (Size{300, 10000}));
  EXPECT_EQ(cv->visibleCells().size(), 12u);  // four rows of three
  EXPECT_EQ(made, 12);
  auto first = cv->cellForItem({0, 0});
  ASSERT_TRUE(first);
  EXPECT_TRUE(view_testing::near(first->frame(), Rect(0, 0, 100, 100)));
  EXPECT_EQ(cv->indexPath(*first), (IndexPath{0, 0}));

  cv->setContentOffset({0, 1000});
  EXPECT_EQ(made, 12);
  EXPECT_EQ(reused, 12);
  EXPECT_EQ(shownItems().front(), 30);
  EXPECT_EQ(shownItems().back(), 41);
  EXPECT_EQ(cv->cellForItem({0, 0}), nullptr);
  for (auto& c : cv->visibleCells()) EXPECT_EQ(static_cast<Tile&>(*c).shows, *cv->indexPath(*c));

  cv->setContentOffset({0, 1050});  // five rows partly in view
  EXPECT_EQ(cv->visibleCells().size(), 15u);
  EXPECT_EQ(made, 15);
  EXPECT_EQ(cv->indexPathForItem({150, 1120}), (IndexPath{0, 34}));
  EXPECT_EQ(cv->indexPathForItem({150, 10050}), std::nullopt);
}

TEST_F(CollectionViewTest, FlowLayoutSpreadsFullLinesCentresLoneItemsAndAddsHeaders) {
  plat::FlowLayout& l = cv->layout();
  l.itemSize = {80, 50};
  l.minimumInteritemSpacing = l.minimumLineSpacing = 10;
  l.sectionInset = {5, 10, 5, 10};
  l.headerReferenceSize = {0, 30};
  cv->registerSupplementary(plat::kSectionHeader, "title",
                            [] { return std::make_shared<plat::CollectionReusableView>(); });
  source->counts = {4, 3};
  cv->reloadData();
  cv->layoutIfNeeded();
  // Room of 280: three items of 80 spread 20 apart; the fourth alone, centred.
  const Rect expected[] = {Rect(10, 35, 80, 50), Rect(110, 35, 80, 50), Rect(210, 35, 80, 50), Rect(110, 95, 80, 50)};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(view_testing::near(*cv->frameForItem({0, i}), expected[i])) << i;
  EXPECT_TRUE(view_testing::near(*cv->frameForItem({1, 0}), Rect(10, 185, 80, 50)));
  EXPECT_EQ(cv->contentSize(), (Size{300, 240}));
  ASSERT_TRUE(cv->supplementaryView(plat::kSectionHeader, 1));
  EXPECT_TRUE(view_testing::near(cv->supplementaryView(plat::kSectionHeader, 1)->frame(), Rect(0, 150, 300, 30)));

  // Sideways, lines run down and sections follow to the right.
  l.horizontal = true;
  l.headerReferenceSize = {0, 0};
  l.sectionInset = {};
  l.itemSize = {100, 120};
  EXPECT_TRUE(view_testing::near(*cv->frameForItem({0, 2}), Rect(0, 280, 100, 120)));
  EXPECT_TRUE(view_testing::near(*cv->frameForItem({0, 3}), Rect(110, 140, 100, 120)));
  EXPECT_TRUE(view_testing::near(*cv->frameForItem({1, 0}), Rect(210, 0, 100, 120)));
  EXPECT_EQ(cv->contentSize(), (Size{310, 400}));
}

TEST_F(CollectionViewTest, UpdatesMoveCellsAndAMismatchBecomesAReload) {
  auto firstCell = cv->cellForItem({0, 0});
  source->counts = {301};
  cv->insertItems({{0, 0}});
  EXPECT_EQ(cv->cellForItem({0, 1}), firstCell);
  EXPECT_TRUE(view_testing::near(firstCell->frame(), Rect(100, 0, 100, 100)));
  EXPECT_EQ(cv->visibleCells().size(), 12u);

  plat::LogCapture log;
  source->counts = {305};  // says four more, but only one is inserted
  cv->insertItems({{0, 5}});
  EXPECT_TRUE(log.contains("reloading"));
  EXPECT_EQ(cv->numberOfItems(0), 305);
  EXPECT_EQ(cv->visibleCells().size(), 12u);

  // Deleting from the end while scrolled there keeps the offset within the new content.
  cv->setContentOffset({0, cv->maximumOffset().y});
  std::vector<IndexPath> gone;
  for (int i = 150; i < 305; ++i) gone.push_back({0, i});
  source->counts = {150};
  cv->deleteItems(gone);
  EXPECT_DOUBLE_EQ(cv->contentOffset().y, 5000 - 400);
  EXPECT_EQ(shownItems().back(), 149);
}

TEST_F(CollectionViewTest, TappingSelectsOneItemButControlsAndDragsDoNot) {
  auto picks = std::make_shared<Picks>();
  cv->delegate = picks;
  view_testing::tap(*window, {150, 50});
  EXPECT_EQ(picks->log, (std::vector<std::string>{"highlight 1", "select 1"}));
  EXPECT_TRUE(cv->cellForItem({0, 1})->isSelected());
  EXPECT_FALSE(cv->cellForItem({0, 1})->isHighlighted());

  picks->log.clear();
  view_testing::tap(*window, {50, 150});
  EXPECT_EQ(picks->log, (std::vector<std::string>{"highlight 3", "deselect 1", "select 3"}));
  EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 3}}));

  picks->log.clear();
  view_testing::drag(*window, {50, 350}, {50, 200});
  EXPECT_TRUE(std::none_of(picks->log.begin(), picks->log.end(), [](auto& s) { return s.rfind("select", 0) == 0; }));
  advance(5);

  cv->setContentOffset({0, 0});
  auto button = std::make_shared<plat::Button>(Rect(10, 10, 40, 40));
  int pressed = 0;
  button->addAction(this, "p", plat::ControlEvent::TouchUpInside, [&](plat::Control&) { ++pressed; });
  cv->cellForItem({0, 2})->contentView().addSubview(button);
  picks->log.clear();
  view_testing::tap(*window, {230, 30});
  EXPECT_EQ(pressed, 1);
  EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 3}}));

  // From code: no delegate calls; reload clears the selection.
  cv->selectItem(IndexPath{0, 5}, false);
  EXPECT_EQ(cv->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 5}}));
  EXPECT_FALSE(std::count(picks->log.begin(), picks->log.end(), "select 5"));
  cv->reloadData();
  EXPECT_TRUE(cv->indexPathsForSelectedItems().empty());
}

TEST_F(CollectionViewTest, ScrollToItemAndUnknownIdentifiers) {
  cv->scrollToItem({0, 60}, plat::ScrollPosition::Top, false);
  EXPECT_DOUBLE_EQ(cv->contentOffset().y, 2000);
  cv->scrollToItem({0, 60}, plat::ScrollPosition::CenteredVertically, false);
  EXPECT_DOUBLE_EQ(cv->contentOffset().y, 1850);
  cv->scrollToItem({0, 299}, plat::ScrollPosition::Top, false);  // clamped to the end
  EXPECT_DOUBLE_EQ(cv->contentOffset().y, 10000 - 400);
  cv->scrollToItem({0, 0}, plat::ScrollPosition::None, true);
  advance(1);
  EXPECT_DOUBLE_EQ(cv->contentOffset().y, 0);

  plat::LogCapture log;
  source->reuseId = "nobody";
  cv->reloadData();
  cv->layoutIfNeeded();
  EXPECT_TRUE(log.contains("no cell registered"));
  EXPECT_EQ(cv->visibleCells().size(), 12u);
}

}  // namespace
