#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/view/TableView.h"
#include "platform/view/Tuning.h"
#include "platform/view/Window.h"

namespace {

using plat::IndexPath;
using plat::Rect;
using plat::TableView;
using plat::TableViewCell;
using plat::TouchPhase;

// A row whose height is told by its content.
class Note : public TableViewCell {
 public:
  double lines = 1;
  plat::Size sizeThatFits(plat::Size s) const override { return {s.width, 20 * lines + 10}; }
};

class Rows : public plat::TableDataSource, public plat::TableDelegate {
 public:
  int count = 40;
  std::vector<std::string> log;
  bool swipeable = true;
  std::function<void(bool)> pendingDone;
  int numberOfRows(TableView&, int) override { return count; }
  std::shared_ptr<TableViewCell> cell(TableView& t, IndexPath ip) override {
    auto c = t.dequeueCell("note", ip);
    if (auto* n = dynamic_cast<Note*>(c.get())) n->lines = 1 + ip.row() % 3;
    c->textLabel().setText("Row " + std::to_string(ip.row()));
    return c;
  }
  void didSelect(TableView&, IndexPath ip) override { log.push_back("select " + std::to_string(ip.row())); }
  std::optional<plat::SwipeConfiguration> trailingSwipeActions(TableView&, IndexPath ip) override {
    if (!swipeable) return {};
    plat::SwipeAction remove;
    remove.style = plat::SwipeAction::Style::Destructive;
    remove.title = "Delete";
    remove.handler = [this, ip](std::function<void(bool)> done) {
      log.push_back("delete " + std::to_string(ip.row()));
      pendingDone = std::move(done);
    };
    return plat::SwipeConfiguration{{remove}, true};
  }
};

class TableViewTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 320, 480));
    table = std::make_shared<TableView>(Rect(0, 0, 320, 480));
    table->registerCell("note", [] { return std::make_shared<Note>(); });
    rows = std::make_shared<Rows>();
    table->dataSource = rows;
    table->delegate = rows;
    window->addSubview(table);
    table->layoutIfNeeded();
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<TableView> table;
  std::shared_ptr<Rows> rows;
};

TEST_F(TableViewTest, RowsStackAtTheirHeightsBelowTheHeaderView) {
  EXPECT_DOUBLE_EQ(table->contentSize().height, 40 * 44);
  EXPECT_EQ(table->visibleCells().size(), 11u);  // 480 / 44, the last one in part
  EXPECT_EQ(table->cellForRow({0, 3})->textLabel().text(), "Row 3");

  auto header = std::make_shared<plat::View>(Rect(0, 0, 10, 100));
  table->setTableHeaderView(header);
  table->setRowHeight(plat::kAutomaticDimension);
  table->layoutIfNeeded();
  // Heights 30, 50, 70 repeating: 40 rows are 13 whole turns (1950) and one more row (30).
  EXPECT_DOUBLE_EQ(table->contentSize().height, 100 + 1980);
  EXPECT_TRUE(view_testing::near(*table->rectForRow({0, 2}), Rect(0, 180, 320, 70)));
  EXPECT_TRUE(view_testing::near(header->frame(), Rect(0, 0, 320, 100)));
  EXPECT_EQ(table->indexPathForRow({10, 175}), (IndexPath{0, 1}));
}

TEST_F(TableViewTest, TappingARowSelectsItAndDraggingScrolls) {
  view_testing::tap(*window, {100, 100});
  EXPECT_EQ(rows->log, (std::vector<std::string>{"select 2"}));
  view_testing::drag(*window, {100, 400}, {100, 100}, 0.3, 10);
  advance(5);
  EXPECT_GT(table->contentOffset().y, 200);
  EXPECT_EQ(rows->log.size(), 1u);
}

TEST_F(TableViewTest, SwipingARowLeftRevealsItsActions) {
  // A short swipe opens the row; tapping the action runs it and `done` closes the row.
  view_testing::drag(*window, {300, 66}, {200, 66}, 0.3, 10);
  advance(1);
  ASSERT_EQ(table->swipedRow(), (IndexPath{0, 1}));
  auto row = table->cellForRow({0, 1});
  EXPECT_DOUBLE_EQ(row->contentView().transform().tx, -plat::tuning::kSwipeActionWidth);
  auto* action = row->find("swipe.action.0");
  ASSERT_NE(action, nullptr);
  view_testing::tap(*window, {300, 66});
  EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 1"}));
  EXPECT_TRUE(table->swipedRow());
  rows->pendingDone(true);
  advance(1);
  EXPECT_FALSE(table->swipedRow());
  EXPECT_DOUBLE_EQ(row->contentView().transform().tx, 0);
  EXPECT_EQ(row->find("swipe.action.0"), nullptr);

  // A swipe across most of the row performs the first action at once.
  rows->log.clear();
  view_testing::drag(*window, {310, 110}, {20, 110}, 0.3, 10);
  EXPECT_EQ(rows->log, (std::vector<std::string>{"delete 2"}));

  // A tap on another row while one is open only closes it.
  rows->pendingDone(true);
  advance(1);
  view_testing::drag(*window, {300, 22}, {200, 22}, 0.3, 10);
  advance(1);
  ASSERT_TRUE(table->swipedRow());
  rows->log.clear();
  view_testing::tap(*window, {100, 300});
  EXPECT_FALSE(table->swipedRow());
  EXPECT_TRUE(rows->log.empty());

  // Rows without actions do not move sideways.
  rows->swipeable = false;
  view_testing::drag(*window, {300, 66}, {100, 66}, 0.3, 10);
  EXPECT_FALSE(table->swipedRow());
  EXPECT_DOUBLE_EQ(table->cellForRow({0, 1})->contentView().transform().tx, 0);
}

}  // namespace
