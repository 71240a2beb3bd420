#pragma once
// Rows of cells in sections, on the reuse machinery of CellContainerView: one row per item, as wide as the
// table, rowHeight high (kAutomaticDimension: the cell's sizeThatFits). Rows may reveal swipe actions: a
// horizontal drag on a row slides its content aside over the actions the delegate gives for that side.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view/CollectionView.h"

namespace plat {

// A row height that asks the cell (sizeThatFits at the table's width).
inline constexpr double kAutomaticDimension = -1;

class TableViewCell : public CollectionViewCell {
 public:
  enum class SelectionStyle { None, Default };
  TableViewCell();
  // The stock content, made on first use: an optional picture at the left, a title and a detail at the right.
  Label& textLabel();
  Label& detailTextLabel();
  ImageView& imageView();
  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle s) { selectionStyle_ = s; }

  void layoutSubviews() override;
  // The stock content's height with a margin, at least kDefaultRowHeight.
  Size sizeThatFits(Size) const override;

 private:
  std::shared_ptr<Label> text_, detail_;
  std::shared_ptr<ImageView> image_;
  SelectionStyle selectionStyle_ = SelectionStyle::Default;
};

struct SwipeAction {
  enum class Style { Normal, Destructive };
  Style style = Style::Normal;
  std::string title;
  ImagePtr image;
  std::optional<Color> color;  // else grey, or red when destructive
  // Runs when chosen; call `done` when the work is over (true: it happened) to close the row.
  std::function<void(std::function<void(bool)> done)> handler;
};

struct SwipeConfiguration {
  std::vector<SwipeAction> actions;
  bool fullSwipe = true;  // swiping most of the row across performs the first action
};

class TableView;

class TableDataSource {
 public:
  virtual ~TableDataSource() = default;
  virtual int numberOfSections(TableView&) { return 1; }
  virtual int numberOfRows(TableView&, int section) = 0;
  virtual std::shared_ptr<TableViewCell> cell(TableView&, IndexPath) = 0;
};

// Every call is optional.
class TableDelegate : public ScrollViewDelegate {
 public:
  virtual std::optional<double> heightForRow(TableView&, IndexPath) { return {}; }
  virtual std::optional<double> heightForHeader(TableView&, int) { return {}; }
  virtual std::optional<double> heightForFooter(TableView&, int) { return {}; }
  virtual ViewPtr viewForHeader(TableView&, int) { return nullptr; }
  virtual ViewPtr viewForFooter(TableView&, int) { return nullptr; }
  virtual bool shouldHighlight(TableView&, IndexPath) { return true; }
  virtual void didHighlight(TableView&, IndexPath) {}
  virtual void didUnhighlight(TableView&, IndexPath) {}
  virtual bool shouldSelect(TableView&, IndexPath) { return true; }
  virtual void didSelect(TableView&, IndexPath) {}
  virtual void didDeselect(TableView&, IndexPath) {}
  virtual void willDisplay(TableView&, TableViewCell&, IndexPath) {}
  virtual void didEndDisplaying(TableView&, TableViewCell&, IndexPath) {}
  // Actions revealed by dragging a row to the right (leading) or to the left (trailing).
  virtual std::optional<SwipeConfiguration> leadingSwipeActions(TableView&, IndexPath) { return {}; }
  virtual std::optional<SwipeConfiguration> trailingSwipeActions(TableView&, IndexPath) { return {}; }
};

class TableView : public CellContainerView {
 public:
  TableView();
  explicit TableView(const Rect& frame);
  ~TableView() override;

  double rowHeight() const { return rowHeight_; }
  void setRowHeight(double);
  double estimatedRowHeight() const { return estimatedRowHeight_; }
  void setEstimatedRowHeight(double h) { estimatedRowHeight_ = h > 0 ? h : 0; }
  double sectionHeaderHeight() const { return headerHeight_; }
  void setSectionHeaderHeight(double);
  double sectionFooterHeight() const { return footerHeight_; }
  void setSectionFooterHeight(double);
  // Views above the first section and below the last, as wide as the table, at their own height.
  const ViewPtr& tableHeaderView() const { return tableHeader_; }
  void setTableHeaderView(ViewPtr);
  const ViewPtr& tableFooterView() const { return tableFooter_; }
  void setTableFooterView(ViewPtr);

  void registerCell(std::string reuseId, std::function<std::shared_ptr<TableViewCell>()> make);
  std::shared_ptr<TableViewCell> dequeueCell(std::string_view reuseId, IndexPath);
  std::shared_ptr<TableViewCell> cellForRow(IndexPath) const;
  std::optional<IndexPath> indexPathForRow(Point p) const { return indexPathForItem(p); }
  std::optional<Rect> rectForRow(IndexPath ip) { return frameForItem(ip); }
  void insertRows(const std::vector<IndexPath>& p) { insertItems(p); }
  void deleteRows(const std::vector<IndexPath>& p) { deleteItems(p); }
  void reloadRows(const std::vector<IndexPath>& p) { reloadItems(p); }
  void selectRow(std::optional<IndexPath> ip, bool animated, ScrollPosition pos = ScrollPosition::None) {
    selectItem(ip, animated, pos);
  }
  void deselectRow(IndexPath ip, bool animated) { deselectItem(ip, animated); }
  void scrollToRow(IndexPath ip, ScrollPosition pos, bool animated) { scrollToItem(ip, pos, animated); }

  // The row whose swipe actions are showing, if any.
  std::optional<IndexPath> swipedRow() const { return openRow_; }
  void closeSwipe(bool animated = true);

  std::weak_ptr<TableDataSource> dataSource;
  std::weak_ptr<TableDelegate> delegate;

  void layoutSubviews() override;

 protected:
  int sourceSections() override;
  int sourceItems(int section) override;
  CellPtr sourceCell(IndexPath) override;
  ViewPtr sourceSupplementary(std::string_view kind, int section) override;
  void computeLayout(const std::vector<int>& counts, std::vector<SectionFrames>& out, Size& contentSize) override;
  CellPtr plainCell() const override { return std::make_shared<TableViewCell>(); }
  bool shouldHighlight(IndexPath) override;
  void didHighlight(IndexPath) override;
  void didUnhighlight(IndexPath) override;
  bool shouldSelect(IndexPath) override;
  void didSelect(IndexPath) override;
  void didDeselect(IndexPath) override;
  void willDisplay(CollectionViewCell&, IndexPath) override;
  void didEndDisplaying(CollectionViewCell&, IndexPath) override;
  void tapped(IndexPath) override;
  void contentOffsetDidChange() override;
  std::shared_ptr<ScrollViewDelegate> scrollDelegate() const override { return delegate.lock(); }

 private:
  class SwipePan;
  friend class SwipePan;
  double measure(IndexPath, double width);
  bool swipeCanStart(Point at, double dx);
  void swipeBegan();
  void swipeMoved(double dx);
  void swipeEnded(double velocity);
  void perform(size_t action);
  void showActions(TableViewCell&);
  void settle(double offset, bool animated);
  void dropSwipe(TableViewCell*);

  double rowHeight_ = 44, estimatedRowHeight_ = 0, headerHeight_ = 0, footerHeight_ = 0;
  ViewPtr tableHeader_, tableFooter_;
  std::shared_ptr<SwipePan> swipePan_;
  // The swipe: the row, its configuration and side (−1 trailing, +1 leading), how far its content moved.
  std::optional<IndexPath> swipeRow_, openRow_;
  SwipeConfiguration swipeConfig_;
  int swipeSide_ = 0;
  double swipeOffset_ = 0, swipeStart_ = 0;
  std::shared_ptr<View> actionsView_;
};

}  // namespace plat
