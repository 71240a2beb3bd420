#pragma once
// Collections of cells in a scroll view. Cells exist only for the items inside the visible rect: scrolling
// hands the cells that left to a reuse pool by identifier, and the data source dequeues them again (after
// prepareForReuse) for the items that arrive. CellContainerView holds that machinery (reuse, visible cells,
// updates, selection); CollectionView places items with a flow layout, TableView (TableView.h) in rows.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/view/ScrollView.h"

namespace plat {

struct IndexPath {
  int section = 0, item = 0;
  int row() const { return item; }
  auto operator<=>(const IndexPath&) const = default;
};

enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

// Kinds of supplementary views a flow layout places.
inline constexpr char kSectionHeader[] = "header";
inline constexpr char kSectionFooter[] = "footer";

// A view handed out again by identifier once it scrolled away.
class CollectionReusableView : public View {
 public:
  using View::View;
  const std::string& reuseIdentifier() const { return reuseId_; }
  // Before the view is handed out again: put it back to a neutral look.
  virtual void prepareForReuse() {}

 private:
  friend class CellContainerView;
  std::string reuseId_;
};

class CollectionViewCell : public CollectionReusableView {
 public:
  CollectionViewCell();
  explicit CollectionViewCell(const Rect& frame);
  // Where the cell's content goes (it fills the cell).
  View& contentView() { return *contentView_; }
  bool isSelected() const { return selected_; }
  virtual void setSelected(bool);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool);
  // Shown behind the content while selected or highlighted.
  const ViewPtr& selectedBackgroundView() const { return selectedBackground_; }
  void setSelectedBackgroundView(ViewPtr);

  void layoutSubviews() override;
  Role role() const override { return Role::Cell; }

 private:
  void showSelection();
  std::shared_ptr<View> contentView_;
  ViewPtr selectedBackground_;
  bool selected_ = false, highlighted_ = false;
};

using CellPtr = std::shared_ptr<CollectionViewCell>;

// The reuse, visible-cell, update and selection machinery shared by collection and table views.
class CellContainerView : public ScrollView {
 public:
  CellContainerView();
  ~CellContainerView() override;

  void registerCell(std::string reuseId, std::function<CellPtr()> make);
  // A reused cell (after prepareForReuse) or a new one; an unregistered id gives a plain cell and a log.
  CellPtr dequeueCell(std::string_view reuseId, IndexPath);
  void registerSupplementary(std::string kind, std::string reuseId, std::function<ViewPtr()> make);
  ViewPtr dequeueSupplementary(std::string_view kind, std::string_view reuseId, IndexPath);

  // Asks the data source again at the next layout pass. Selection is cleared; the offset is kept, clamped.
  void reloadData();
  void reloadSections(const std::vector<int>&);
  void reloadItems(const std::vector<IndexPath>&);
  // The data source must already answer with the new counts; an update that disagrees with them is logged
  // and becomes a reload.
  void insertItems(const std::vector<IndexPath>&);
  void deleteItems(const std::vector<IndexPath>&);

  int numberOfSections();
  int numberOfItems(int section);
  CellPtr cellForItem(IndexPath) const;
  std::vector<CellPtr> visibleCells() const;  // in index order
  std::vector<IndexPath> indexPathsForVisibleItems() const;
  ViewPtr supplementaryView(std::string_view kind, int section) const;
  // Content coordinates (this view's bounds coordinates).
  std::optional<IndexPath> indexPathForItem(Point) const;
  std::optional<IndexPath> indexPath(const CollectionViewCell&) const;
  std::optional<Rect> frameForItem(IndexPath);
  void scrollToItem(IndexPath, ScrollPosition, bool animated);

  bool allowsSelection() const { return allowsSelection_; }
  void setAllowsSelection(bool v) { allowsSelection_ = v; }
  bool allowsMultipleSelection() const { return allowsMultiple_; }
  void setAllowsMultipleSelection(bool v) { allowsMultiple_ = v; }
  // From code: no delegate calls. nullopt clears the selection.
  void selectItem(std::optional<IndexPath>, bool animated, ScrollPosition = ScrollPosition::None);
  void deselectItem(IndexPath, bool animated);
  std::vector<IndexPath> indexPathsForSelectedItems() const;

  void layoutSubviews() override;
  void frameDidChange() override;

 protected:
  struct SectionFrames {
    Rect header, footer;  // empty when the section has none
    std::vector<Rect> items;
    Rect extent;  // everything of the section, for quick culling
  };
  // The data source, through the subclass.
  virtual int sourceSections() = 0;
  virtual int sourceItems(int section) = 0;
  virtual CellPtr sourceCell(IndexPath) = 0;
  virtual ViewPtr sourceSupplementary(std::string_view /*kind*/, int /*section*/) { return nullptr; }
  // Frames of every section for these counts, and the content size they need.
  virtual void computeLayout(const std::vector<int>& counts, std::vector<SectionFrames>& out, Size& contentSize) = 0;
  // Whether settings the layout depends on changed since the last computeLayout.
  virtual bool layoutIsStale() const { return false; }
  // Delegate calls, through the subclass.
  virtual bool shouldHighlight(IndexPath) { return true; }
  virtual void didHighlight(IndexPath) {}
  virtual void didUnhighlight(IndexPath) {}
  virtual bool shouldSelect(IndexPath) { return true; }
  virtual void didSelect(IndexPath) {}
  virtual void didDeselect(IndexPath) {}
  virtual void willDisplay(CollectionViewCell&, IndexPath) {}
  virtual void didEndDisplaying(CollectionViewCell&, IndexPath) {}
  // A tap on an item: selects it; tables close an open swipe first.
  virtual void tapped(IndexPath);
  // The cell that stands in when the data source has none to give.
  virtual CellPtr plainCell() const { return std::make_shared<CollectionViewCell>(); }
  // Puts a cell that was never shown (one made to measure a row) back in its pool.
  void recycle(const CellPtr&);

  void contentOffsetDidChange() override;
  void invalidateLayout();
  // Lays out (if needed) and brings the visible cells up to date.
  void updateVisibleCells();
  void ensureLayout();
  const std::vector<SectionFrames>& sectionFrames() { return frames_; }
  void highlight(std::optional<IndexPath>);
  void userSelect(IndexPath);

 private:
  class SelectTap;
  friend class SelectTap;
  void enqueue(const CellPtr&, IndexPath);
  void enqueueSupplementary(const std::string& kind, int section);
  void enqueueAll();
  std::vector<int> readCounts();
  bool updateAgrees(const std::vector<int>& expected, const std::vector<int>& now, const char* what);
  void remap(const std::function<std::optional<IndexPath>(IndexPath)>& map);

  std::map<std::string, std::function<CellPtr()>, std::less<>> cellFactories_;
  std::map<std::string, std::vector<CellPtr>, std::less<>> cellPool_;
  std::map<std::string, std::function<ViewPtr()>, std::less<>> supplementaryFactories_;  // kind + '/' + id
  std::map<std::string, std::vector<ViewPtr>, std::less<>> supplementaryPool_;
  std::map<IndexPath, CellPtr> visible_;
  std::map<std::pair<std::string, int>, ViewPtr> visibleSupplementary_;
  std::vector<IndexPath> selected_;
  std::optional<IndexPath> highlighted_;
  std::vector<int> counts_;
  std::vector<SectionFrames> frames_;
  std::shared_ptr<SelectTap> selectTap_;
  Size laidOutFor_{-1, -1};
  bool layoutValid_ = false, countsValid_ = false, clampAfterLayout_ = false, tiling_ = false;
  bool allowsSelection_ = true, allowsMultiple_ = false;
};

struct FlowLayout {
  bool horizontal = false;  // vertical: rows fill left to right, sections follow downwards
  Size itemSize{50, 50};
  double minimumLineSpacing = 10, minimumInteritemSpacing = 10;
  EdgeInsets sectionInset;
  Size headerReferenceSize, footerReferenceSize;  // the height counts (the width when horizontal)
  bool operator==(const FlowLayout&) const = default;
};

class CollectionView;

class CollectionDataSource {
 public:
  virtual ~CollectionDataSource() = default;
  virtual int numberOfSections(CollectionView&) { return 1; }
  virtual int numberOfItems(CollectionView&, int section) = 0;
  virtual CellPtr cell(CollectionView&, IndexPath) = 0;
  virtual ViewPtr supplementary(CollectionView&, std::string_view /*kind*/, IndexPath) { return nullptr; }
};

// Every call is optional; nullopt takes the layout's value.
class CollectionDelegate : public ScrollViewDelegate {
 public:
  virtual bool shouldHighlight(CollectionView&, IndexPath) { return true; }
  virtual void didHighlight(CollectionView&, IndexPath) {}
  virtual void didUnhighlight(CollectionView&, IndexPath) {}
  virtual bool shouldSelect(CollectionView&, IndexPath) { return true; }
  virtual void didSelect(CollectionView&, IndexPath) {}
  virtual void didDeselect(CollectionView&, IndexPath) {}
  virtual void willDisplay(CollectionView&, CollectionViewCell&, IndexPath) {}
  virtual void didEndDisplaying(CollectionView&, CollectionViewCell&, IndexPath) {}
  virtual std::optional<Size> sizeForItem(CollectionView&, IndexPath) { return {}; }
  virtual std::optional<EdgeInsets> insetForSection(CollectionView&, int) { return {}; }
  virtual std::optional<double> lineSpacing(CollectionView&, int) { return {}; }
  virtual std::optional<double> interitemSpacing(CollectionView&, int) { return {}; }
  virtual std::optional<Size> headerSize(CollectionView&, int) { return {}; }
  virtual std::optional<Size> footerSize(CollectionView&, int) { return {}; }
};

// Items in lines: a vertical layout fills rows left to right, a horizontal one fills columns top to bottom.
// A line of several items spreads them over its whole length (the spacing grows); a line of one item
// centres it. Items are centred across their line. Each section has its inset and optional header and
// footer.
class CollectionView : public CellContainerView {
 public:
  explicit CollectionView(FlowLayout = {});
  CollectionView(const Rect& frame, FlowLayout);
  // Changes to the layout apply at the next layout pass.
  FlowLayout& layout() { return layout_; }

  std::weak_ptr<CollectionDataSource> dataSource;
  std::weak_ptr<CollectionDelegate> delegate;

 protected:
  int sourceSections() override;
  int sourceItems(int section) override;
  CellPtr sourceCell(IndexPath) override;
  ViewPtr sourceSupplementary(std::string_view kind, int section) override;
  void computeLayout(const std::vector<int>& counts, std::vector<SectionFrames>& out, Size& contentSize) override;
  bool layoutIsStale() const override { return !(layout_ == laidOutWith_); }
  bool shouldHighlight(IndexPath) override;
  void didHighlight(IndexPath) override;
  void didUnhighlight(IndexPath) override;
  bool shouldSelect(IndexPath) override;
  void didSelect(IndexPath) override;
  void didDeselect(IndexPath) override;
  void willDisplay(CollectionViewCell&, IndexPath) override;
  void didEndDisplaying(CollectionViewCell&, IndexPath) override;
  std::shared_ptr<ScrollViewDelegate> scrollDelegate() const override { return delegate.lock(); }

 private:
  FlowLayout layout_;
  FlowLayout laidOutWith_;
};

}  // namespace plat
