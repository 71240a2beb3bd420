#include "platform/view/CollectionView.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"

namespace plat {

namespace {

// Counts and sizes come from game code; keep them sane.
constexpr int kMaxCount = 1'000'000;

int sane(int n) { return std::clamp(n, 0, kMaxCount); }

Size saneSize(Size s) {
  auto fix = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
  return {fix(s.width), fix(s.height)};
}

bool contains(const std::vector<IndexPath>& v, IndexPath ip) { return std::find(v.begin(), v.end(), ip) != v.end(); }

}  // namespace

// ---- CollectionViewCell ----

CollectionViewCell::CollectionViewCell() {
  contentView_ = std::make_shared<View>();
  addSubview(contentView_);
}

CollectionViewCell::CollectionViewCell(const Rect& frame) : CollectionViewCell() { setFrame(frame); }

void CollectionViewCell::setSelected(bool v) {
  selected_ = v;
  showSelection();
}

void CollectionViewCell::setHighlighted(bool v) {
  highlighted_ = v;
  showSelection();
}

void CollectionViewCell::setSelectedBackgroundView(ViewPtr v) {
  if (selectedBackground_) selectedBackground_->removeFromSuperview();
  selectedBackground_ = std::move(v);
  if (selectedBackground_) {
    selectedBackground_->setUserInteractionEnabled(false);
    insertSubview(selectedBackground_, 0);
    selectedBackground_->setFrame(bounds());
  }
  showSelection();
}

void CollectionViewCell::showSelection() {
  if (selectedBackground_) selectedBackground_->setHidden(!(selected_ || highlighted_));
}

void CollectionViewCell::layoutSubviews() {
  CollectionReusableView::layoutSubviews();
  contentView_->setFrame(bounds());
  if (selectedBackground_) selectedBackground_->setFrame(bounds());
}

// ---- the selection tap ----

class CellContainerView::SelectTap : public TapGesture {
 public:
  explicit SelectTap(CellContainerView* owner) : owner_(owner) {
    setOwnerView(owner);
    setCancelsTouchesInView(false);
  }
  void detach() {
    owner_ = nullptr;
    setOwnerView(nullptr);
  }
  CellContainerView* owner_;
  std::optional<IndexPath> at_;

 protected:
  void began(const Touch& t) override {
    TapGesture::began(t);
    if (!owner_ || state() != GestureState::Possible || touches().size() != 1) return;
    at_ = owner_->indexPathForItem(t.location(owner_));
    if (at_ && owner_->allowsSelection_ && owner_->shouldHighlight(*at_)) owner_->highlight(at_);
  }
  void reset() override {
    TapGesture::reset();
    at_.reset();
    if (owner_) owner_->highlight(std::nullopt);
  }
  bool canBegin() override { return owner_ && at_ && TapGesture::canBegin(); }
};

// ---- CellContainerView ----

CellContainerView::CellContainerView() {
  selectTap_ = std::make_shared<SelectTap>(this);
  selectTap_->addAction([this](GestureRecognizer& g) {
    auto& tap = static_cast<SelectTap&>(g);
    if (tap.owner_ == this && g.state() == GestureState::Ended && tap.at_) tapped(*tap.at_);
  });
  addGestureRecognizer(selectTap_);
}

CellContainerView::~CellContainerView() { selectTap_->detach(); }

void CellContainerView::registerCell(std::string reuseId, std::function<CellPtr()> make) {
  if (!make) {
    logWarning("CollectionView::registerCell: empty factory for \"" + reuseId + "\"");
    return;
  }
  cellFactories_[std::move(reuseId)] = std::move(make);
}

CellPtr CellContainerView::dequeueCell(std::string_view reuseId, IndexPath) {
  if (auto pool = cellPool_.find(reuseId); pool != cellPool_.end() && !pool->second.empty()) {
    CellPtr cell = std::move(pool->second.back());
    pool->second.pop_back();
    cell->setHighlighted(false);
    cell->setSelected(false);
    cell->setTransform(AffineTransform::identity());
    cell->setAlpha(1);
    cell->setHidden(false);
    cell->prepareForReuse();
    return cell;
  }
  CellPtr cell;
  if (auto f = cellFactories_.find(reuseId); f != cellFactories_.end()) {
    cell = f->second();
  } else {
    logWarning("CollectionView: no cell registered as \"" + std::string(reuseId) + "\"; a plain cell stands in");
  }
  if (!cell) cell = plainCell();
  cell->reuseId_ = std::string(reuseId);
  return cell;
}

void CellContainerView::recycle(const CellPtr& cell) {
  if (!cell || cell->superview() || cell->reuseId_.empty()) return;
  for (const auto& [ip, shown] : visible_) {
    if (shown == cell) return;
  }
  cellPool_[cell->reuseId_].push_back(cell);
}

void CellContainerView::registerSupplementary(std::string kind, std::string reuseId, std::function<ViewPtr()> make) {
  if (!make) return;
  supplementaryFactories_[kind + "/" + reuseId] = std::move(make);
}

ViewPtr CellContainerView::dequeueSupplementary(std::string_view kind, std::string_view reuseId, IndexPath) {
  const std::string key = std::string(kind) + "/" + std::string(reuseId);
  if (auto pool = supplementaryPool_.find(key); pool != supplementaryPool_.end() && !pool->second.empty()) {
    ViewPtr v = std::move(pool->second.back());
    pool->second.pop_back();
    if (auto* r = dynamic_cast<CollectionReusableView*>(v.get())) r->prepareForReuse();
    return v;
  }
  ViewPtr v;
  if (auto f = supplementaryFactories_.find(key); f != supplementaryFactories_.end()) {
    v = f->second();
  } else {
    logWarning("CollectionView: no " + std::string(kind) + " view registered as \"" + std::string(reuseId) +
               "\"; a plain view stands in");
  }
  if (!v) v = std::make_shared<CollectionReusableView>();
  if (auto* r = dynamic_cast<CollectionReusableView*>(v.get())) r->reuseId_ = key;
  return v;
}

std::vector<int> CellContainerView::readCounts() {
  std::vector<int> counts(size_t(sane(sourceSections())));
  for (size_t s = 0; s < counts.size(); ++s) counts[s] = sane(sourceItems(int(s)));
  return counts;
}

int CellContainerView::numberOfSections() {
  if (!countsValid_) {
    counts_ = readCounts();
    countsValid_ = true;
  }
  return int(counts_.size());
}

int CellContainerView::numberOfItems(int section) {
  numberOfSections();
  return section >= 0 && size_t(section) < counts_.size() ? counts_[size_t(section)] : 0;
}

void CellContainerView::invalidateLayout() {
  layoutValid_ = false;
  setNeedsLayout();
}

void CellContainerView::ensureLayout() {
  const Size size = bounds().size;
  if (size != laidOutFor_ || layoutIsStale()) layoutValid_ = false;
  if (layoutValid_) return;
  numberOfSections();
  frames_.clear();
  Size content;
  computeLayout(counts_, frames_, content);
  frames_.resize(counts_.size());
  for (size_t s = 0; s < counts_.size(); ++s) frames_[s].items.resize(size_t(counts_[s]));
  laidOutFor_ = size;
  layoutValid_ = true;
  setContentSize(content);
  if (clampAfterLayout_ && !isDragging() && !isDecelerating()) {
    clampAfterLayout_ = false;
    const Point o = contentOffset(), lo = minimumOffset(), hi = maximumOffset();
    const Point c{std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
    if (c != o) moveTo(c);
  }
}

void CellContainerView::updateVisibleCells() {
  if (tiling_) return;
  auto keep = weak_from_this().lock();
  ensureLayout();
  tiling_ = true;
  const Rect visible = bounds();
  std::vector<IndexPath> needed;
  std::vector<std::pair<std::string, int>> neededSupplementary;
  for (size_t s = 0; s < frames_.size(); ++s) {
    const auto& f = frames_[s];
    if (!f.extent.intersects(visible)) continue;
    for (size_t i = 0; i < f.items.size(); ++i) {
      if (f.items[i].intersects(visible)) needed.push_back({int(s), int(i)});
    }
    if (f.header.intersects(visible)) neededSupplementary.emplace_back(kSectionHeader, int(s));
    if (f.footer.intersects(visible)) neededSupplementary.emplace_back(kSectionFooter, int(s));
  }

  // Cells that left go to the pool first, so the data source can reuse them for those that arrive.
  for (auto it = visible_.begin(); it != visible_.end();) {
    if (std::binary_search(needed.begin(), needed.end(), it->first)) {
      ++it;
      continue;
    }
    auto [ip, cell] = *it;
    it = visible_.erase(it);
    enqueue(cell, ip);
  }
  for (auto it = visibleSupplementary_.begin(); it != visibleSupplementary_.end();) {
    if (std::find(neededSupplementary.begin(), neededSupplementary.end(), it->first) != neededSupplementary.end()) {
      ++it;
      continue;
    }
    auto key = it->first;
    ++it;
    enqueueSupplementary(key.first, key.second);
  }

  for (const IndexPath& ip : needed) {
    const Rect frame = frames_[size_t(ip.section)].items[size_t(ip.item)];
    if (auto it = visible_.find(ip); it != visible_.end()) {
      it->second->setFrame(frame);
      continue;
    }
    CellPtr cell = sourceCell(ip);
    if (!cell) {
      logWarning("CollectionView: the data source gave no cell for " + std::to_string(ip.section) + "/" +
                 std::to_string(ip.item) + "; a plain cell stands in");
      cell = plainCell();
    } else if (cell->superview() == this) {
      logWarning("CollectionView: the data source gave a cell that is already shown; a plain cell stands in");
      cell = plainCell();
    }
    cell->setFrame(frame);
    cell->setSelected(contains(selected_, ip));
    cell->setHighlighted(highlighted_ == ip);
    addSubview(cell);
    visible_[ip] = cell;
    willDisplay(*cell, ip);
  }
  for (const auto& key : neededSupplementary) {
    const auto& f = frames_[size_t(key.second)];
    const Rect frame = key.first == kSectionHeader ? f.header : f.footer;
    if (auto it = visibleSupplementary_.find(key); it != visibleSupplementary_.end()) {
      it->second->setFrame(frame);
      continue;
    }
    ViewPtr v = sourceSupplementary(key.first, key.second);
    if (!v) continue;
    v->setFrame(frame);
    addSubview(v);
    visibleSupplementary_[key] = v;
  }
  tiling_ = false;
}

void CellContainerView::enqueue(const CellPtr& cell, IndexPath ip) {
  cell->removeFromSuperview();
  if (highlighted_ == ip) highlighted_.reset();
  didEndDisplaying(*cell, ip);
  if (!cell->reuseId_.empty()) cellPool_[cell->reuseId_].push_back(cell);
}

void CellContainerView::enqueueSupplementary(const std::string& kind, int section) {
  auto it = visibleSupplementary_.find({kind, section});
  if (it == visibleSupplementary_.end()) return;
  ViewPtr v = it->second;
  visibleSupplementary_.erase(it);
  v->removeFromSuperview();
  if (auto* r = dynamic_cast<CollectionReusableView*>(v.get()); r && !r->reuseId_.empty()) {
    supplementaryPool_[r->reuseId_].push_back(v);
  }
}

void CellContainerView::enqueueAll() {
  auto cells = std::move(visible_);
  visible_.clear();
  for (auto& [ip, cell] : cells) enqueue(cell, ip);
  std::vector<std::pair<std::string, int>> keys;
  for (auto& [key, v] : visibleSupplementary_) keys.push_back(key);
  for (auto& key : keys) enqueueSupplementary(key.first, key.second);
}

void CellContainerView::layoutSubviews() {
  ScrollView::layoutSubviews();
  updateVisibleCells();
}

void CellContainerView::frameDidChange() {
  ScrollView::frameDidChange();
  if (bounds().size != laidOutFor_) invalidateLayout();
}

void CellContainerView::contentOffsetDidChange() {
  if (isDragging()) highlight(std::nullopt);
  updateVisibleCells();
}

// ---- updates ----

void CellContainerView::reloadData() {
  enqueueAll();
  selected_.clear();
  highlighted_.reset();
  countsValid_ = false;
  clampAfterLayout_ = true;
  invalidateLayout();
}

bool CellContainerView::updateAgrees(const std::vector<int>& expected, const std::vector<int>& now, const char* what) {
  if (expected == now) return true;
  logWarning(std::string("CollectionView::") + what +
             ": the update disagrees with the data source's counts; reloading instead");
  reloadData();
  updateVisibleCells();
  return false;
}

void CellContainerView::remap(const std::function<std::optional<IndexPath>(IndexPath)>& map) {
  std::map<IndexPath, CellPtr> moved;
  auto cells = std::move(visible_);
  visible_.clear();
  for (auto& [ip, cell] : cells) {
    if (auto to = map(ip)) {
      moved[*to] = cell;
    } else {
      enqueue(cell, ip);
    }
  }
  visible_ = std::move(moved);
  std::vector<IndexPath> selected;
  for (const auto& ip : selected_) {
    if (auto to = map(ip)) selected.push_back(*to);
  }
  selected_ = std::move(selected);
  highlight(std::nullopt);
  // Headers and footers are asked again for their (possibly renumbered) sections.
  std::vector<std::pair<std::string, int>> keys;
  for (auto& [key, v] : visibleSupplementary_) keys.push_back(key);
  for (auto& key : keys) enqueueSupplementary(key.first, key.second);
}

void CellContainerView::insertItems(const std::vector<IndexPath>& paths) {
  if (!countsValid_) {
    reloadData();
    return;
  }
  const std::vector<int> now = readCounts();
  std::vector<int> expected = counts_;
  std::map<int, std::vector<int>> inserted;
  for (const auto& ip : paths) {
    if (ip.section < 0 || size_t(ip.section) >= expected.size() || ip.item < 0) {
      expected.push_back(-1);  // cannot agree
      break;
    }
    ++expected[size_t(ip.section)];
    inserted[ip.section].push_back(ip.item);
  }
  if (!updateAgrees(expected, now, "insertItems")) return;
  for (auto& [s, v] : inserted) std::sort(v.begin(), v.end());
  remap([&](IndexPath ip) -> std::optional<IndexPath> {
    auto it = inserted.find(ip.section);
    if (it == inserted.end()) return ip;
    int j = ip.item;
    for (int p : it->second) {
      if (p <= j) ++j;
    }
    return IndexPath{ip.section, j};
  });
  counts_ = now;
  invalidateLayout();
  updateVisibleCells();
}

void CellContainerView::deleteItems(const std::vector<IndexPath>& paths) {
  if (!countsValid_) {
    reloadData();
    return;
  }
  const std::vector<int> now = readCounts();
  std::vector<int> expected = counts_;
  std::set<IndexPath> gone(paths.begin(), paths.end());
  for (const auto& ip : gone) {
    if (ip.section < 0 || size_t(ip.section) >= expected.size() || ip.item < 0 ||
        ip.item >= counts_[size_t(ip.section)]) {
      expected.push_back(-1);
      break;
    }
    --expected[size_t(ip.section)];
  }
  if (!updateAgrees(expected, now, "deleteItems")) return;
  remap([&](IndexPath ip) -> std::optional<IndexPath> {
    if (gone.count(ip)) return std::nullopt;
    int before = 0;
    for (const auto& g : gone) {
      if (g.section == ip.section && g.item < ip.item) ++before;
    }
    return IndexPath{ip.section, ip.item - before};
  });
  counts_ = now;
  clampAfterLayout_ = true;
  invalidateLayout();
  updateVisibleCells();
}

void CellContainerView::reloadSections(const std::vector<int>& sections) {
  if (!countsValid_) {
    reloadData();
    return;
  }
  const std::vector<int> now = readCounts();
  std::vector<int> expected = counts_;
  std::set<int> which(sections.begin(), sections.end());
  for (int s : which) {
    if (s < 0 || size_t(s) >= expected.size()) {
      expected.push_back(-1);
      break;
    }
    if (size_t(s) < now.size()) expected[size_t(s)] = now[size_t(s)];
  }
  if (!updateAgrees(expected, now, "reloadSections")) return;
  remap([&](IndexPath ip) -> std::optional<IndexPath> {
    if (which.count(ip.section)) return std::nullopt;
    return ip;
  });
  counts_ = now;
  clampAfterLayout_ = true;
  invalidateLayout();
  updateVisibleCells();
}

void CellContainerView::reloadItems(const std::vector<IndexPath>& paths) {
  std::set<IndexPath> which(paths.begin(), paths.end());
  remap([&](IndexPath ip) -> std::optional<IndexPath> {
    if (which.count(ip)) return std::nullopt;
    return ip;
  });
  invalidateLayout();
  updateVisibleCells();
}

// ---- queries ----

CellPtr CellContainerView::cellForItem(IndexPath ip) const {
  auto it = visible_.find(ip);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<CellPtr> CellContainerView::visibleCells() const {
  std::vector<CellPtr> out;
  out.reserve(visible_.size());
  for (const auto& [ip, cell] : visible_) out.push_back(cell);
  return out;
}

std::vector<IndexPath> CellContainerView::indexPathsForVisibleItems() const {
  std::vector<IndexPath> out;
  for (const auto& [ip, cell] : visible_) out.push_back(ip);
  return out;
}

ViewPtr CellContainerView::supplementaryView(std::string_view kind, int section) const {
  auto it = visibleSupplementary_.find({std::string(kind), section});
  return it == visibleSupplementary_.end() ? nullptr : it->second;
}

std::optional<IndexPath> CellContainerView::indexPathForItem(Point p) const {
  const_cast<CellContainerView*>(this)->ensureLayout();
  for (size_t s = 0; s < frames_.size(); ++s) {
    const auto& f = frames_[s];
    if (!f.extent.contains(p)) continue;
    for (size_t i = 0; i < f.items.size(); ++i) {
      if (f.items[i].contains(p)) return IndexPath{int(s), int(i)};
    }
  }
  return std::nullopt;
}

std::optional<IndexPath> CellContainerView::indexPath(const CollectionViewCell& cell) const {
  for (const auto& [ip, c] : visible_) {
    if (c.get() == &cell) return ip;
  }
  return std::nullopt;
}

std::optional<Rect> CellContainerView::frameForItem(IndexPath ip) {
  ensureLayout();
  if (ip.section < 0 || size_t(ip.section) >= frames_.size()) return std::nullopt;
  const auto& items = frames_[size_t(ip.section)].items;
  if (ip.item < 0 || size_t(ip.item) >= items.size()) return std::nullopt;
  return items[size_t(ip.item)];
}

void CellContainerView::scrollToItem(IndexPath ip, ScrollPosition position, bool animated) {
  auto frame = frameForItem(ip);
  if (!frame) {
    logWarning("CollectionView::scrollToItem: no item " + std::to_string(ip.section) + "/" + std::to_string(ip.item));
    return;
  }
  const Rect f = *frame;
  const Size b = bounds().size;
  Point o = contentOffset();
  switch (position) {
    case ScrollPosition::Top: o.y = f.minY(); break;
    case ScrollPosition::CenteredVertically: o.y = f.midY() - b.height / 2; break;
    case ScrollPosition::Bottom: o.y = f.maxY() - b.height; break;
    case ScrollPosition::Left: o.x = f.minX(); break;
    case ScrollPosition::CenteredHorizontally: o.x = f.midX() - b.width / 2; break;
    case ScrollPosition::Right: o.x = f.maxX() - b.width; break;
    case ScrollPosition::None:
      // Just enough to bring it into view.
      if (f.minX() < o.x)
        o.x = f.minX();
      else if (f.maxX() > o.x + b.width)
        o.x = f.maxX() - b.width;
      if (f.minY() < o.y)
        o.y = f.minY();
      else if (f.maxY() > o.y + b.height)
        o.y = f.maxY() - b.height;
      break;
  }
  const Point lo = minimumOffset(), hi = maximumOffset();
  o = {std::clamp(o.x, lo.x, hi.x), std::clamp(o.y, lo.y, hi.y)};
  if (o != contentOffset()) setContentOffset(o, animated);
}

// ---- selection ----

void CellContainerView::selectItem(std::optional<IndexPath> ip, bool, ScrollPosition position) {
  if (!ip) {
    for (const auto& s : selected_) {
      if (auto c = cellForItem(s)) c->setSelected(false);
    }
    selected_.clear();
    return;
  }
  if (!allowsMultiple_) {
    for (const auto& s : selected_) {
      if (s == *ip) continue;
      if (auto c = cellForItem(s)) c->setSelected(false);
    }
    std::erase_if(selected_, [&](const IndexPath& s) { return s != *ip; });
  }
  if (!contains(selected_, *ip)) selected_.push_back(*ip);
  if (auto c = cellForItem(*ip)) c->setSelected(true);
  if (position != ScrollPosition::None) scrollToItem(*ip, position, false);
}

void CellContainerView::deselectItem(IndexPath ip, bool) {
  std::erase(selected_, ip);
  if (auto c = cellForItem(ip)) c->setSelected(false);
}

std::vector<IndexPath> CellContainerView::indexPathsForSelectedItems() const {
  std::vector<IndexPath> out = selected_;
  std::sort(out.begin(), out.end());
  return out;
}

void CellContainerView::highlight(std::optional<IndexPath> ip) {
  if (ip == highlighted_) return;
  if (auto old = highlighted_) {
    highlighted_.reset();
    if (auto c = cellForItem(*old)) c->setHighlighted(false);
    didUnhighlight(*old);
  }
  if (ip) {
    highlighted_ = ip;
    if (auto c = cellForItem(*ip)) c->setHighlighted(true);
    didHighlight(*ip);
  }
}

void CellContainerView::tapped(IndexPath ip) { userSelect(ip); }

void CellContainerView::userSelect(IndexPath ip) {
  if (!allowsSelection_) return;
  auto keep = weak_from_this().lock();
  if (allowsMultiple_ && contains(selected_, ip)) {
    deselectItem(ip, false);
    didDeselect(ip);
    return;
  }
  if (!shouldSelect(ip)) return;
  if (!allowsMultiple_) {
    auto others = selected_;
    for (const auto& s : others) {
      if (s == ip) continue;
      deselectItem(s, false);
      didDeselect(s);
    }
  }
  if (!contains(selected_, ip)) selected_.push_back(ip);
  if (auto c = cellForItem(ip)) c->setSelected(true);
  didSelect(ip);
}

// ---- CollectionView ----

CollectionView::CollectionView(FlowLayout layout) : layout_(layout) {}

CollectionView::CollectionView(const Rect& frame, FlowLayout layout) : CollectionView(layout) { setFrame(frame); }

int CollectionView::sourceSections() {
  auto ds = dataSource.lock();
  return ds ? ds->numberOfSections(*this) : 0;
}

int CollectionView::sourceItems(int section) {
  auto ds = dataSource.lock();
  return ds ? ds->numberOfItems(*this, section) : 0;
}

CellPtr CollectionView::sourceCell(IndexPath ip) {
  auto ds = dataSource.lock();
  return ds ? ds->cell(*this, ip) : nullptr;
}

ViewPtr CollectionView::sourceSupplementary(std::string_view kind, int section) {
  auto ds = dataSource.lock();
  return ds ? ds->supplementary(*this, kind, IndexPath{section, 0}) : nullptr;
}

void CollectionView::computeLayout(const std::vector<int>& counts, std::vector<SectionFrames>& out, Size& content) {
  laidOutWith_ = layout_;
  auto d = delegate.lock();
  const bool across = layout_.horizontal;  // lines run down (columns) instead of across (rows)
  const Size b = bounds().size;
  // Work in "line" coordinates: u along a line, v along the scroll direction; swap back at the end.
  auto rect = [&](double u, double v, double lu, double lv) {
    return across ? Rect(v, u, lv, lu) : Rect(u, v, lu, lv);
  };
  const double lineLength = across ? b.height : b.width;
  double v = 0;
  out.resize(counts.size());
  for (size_t s = 0; s < counts.size(); ++s) {
    const int section = int(s);
    SectionFrames& f = out[s];
    const EdgeInsets inset = (d ? d->insetForSection(*this, section) : std::nullopt).value_or(layout_.sectionInset);
    const double lineGap = (d ? d->lineSpacing(*this, section) : std::nullopt).value_or(layout_.minimumLineSpacing);
    const double itemGap =
        (d ? d->interitemSpacing(*this, section) : std::nullopt).value_or(layout_.minimumInteritemSpacing);
    const Size header =
        saneSize((d ? d->headerSize(*this, section) : std::nullopt).value_or(layout_.headerReferenceSize));
    const Size footer =
        saneSize((d ? d->footerSize(*this, section) : std::nullopt).value_or(layout_.footerReferenceSize));
    const double startU = across ? inset.top : inset.left;
    const double endU = across ? inset.bottom : inset.right;
    const double before = across ? inset.left : inset.top;
    const double after = across ? inset.right : inset.bottom;
    const double start = v;

    const double headerV = across ? header.width : header.height;
    if (headerV > 0) f.header = rect(0, v, lineLength, headerV);
    v += headerV + before;

    const int n = counts[s];
    std::vector<Size> sizes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      Size sz = (d ? d->sizeForItem(*this, IndexPath{section, i}) : std::nullopt).value_or(layout_.itemSize);
      sz = saneSize(sz);
      sizes[size_t(i)] = across ? Size{sz.height, sz.width} : sz;  // (along the line, across it)
    }
    f.items.resize(size_t(n));
    const double room = std::max(0.0, lineLength - startU - endU);
    for (int i = 0; i < n;) {
      double used = 0, thick = 0;
      int j = i;
      while (j < n) {
        const double need = used + (j > i ? itemGap : 0) + sizes[size_t(j)].width;
        if (j > i && need > room + 1e-9) break;
        used = need;
        thick = std::max(thick, sizes[size_t(j)].height);
        ++j;
      }
      const int count = j - i;
      double sum = 0;
      for (int k = i; k < j; ++k) sum += sizes[size_t(k)].width;
      double u = startU;
      double gap = itemGap;
      if (count == 1) {
        u = startU + std::max(0.0, room - sum) / 2;
      } else {
        gap = std::max(itemGap, (room - sum) / (count - 1));
      }
      for (int k = i; k < j; ++k) {
        const Size sz = sizes[size_t(k)];
        f.items[size_t(k)] = rect(u, v + (thick - sz.height) / 2, sz.width, sz.height);
        u += sz.width + gap;
      }
      v += thick;
      i = j;
      if (i < n) v += lineGap;
    }
    v += after;
    const double footerV = across ? footer.width : footer.height;
    if (footerV > 0) f.footer = rect(0, v, lineLength, footerV);
    v += footerV;
    f.extent = rect(0, start, lineLength, v - start);
  }
  content = across ? Size{v, b.height} : Size{b.width, v};
}

bool CollectionView::shouldHighlight(IndexPath ip) {
  auto d = delegate.lock();
  return !d || d->shouldHighlight(*this, ip);
}

void CollectionView::didHighlight(IndexPath ip) {
  if (auto d = delegate.lock()) d->didHighlight(*this, ip);
}

void CollectionView::didUnhighlight(IndexPath ip) {
  if (auto d = delegate.lock()) d->didUnhighlight(*this, ip);
}

bool CollectionView::shouldSelect(IndexPath ip) {
  auto d = delegate.lock();
  return !d || d->shouldSelect(*this, ip);
}

void CollectionView::didSelect(IndexPath ip) {
  if (auto d = delegate.lock()) d->didSelect(*this, ip);
}

void CollectionView::didDeselect(IndexPath ip) {
  if (auto d = delegate.lock()) d->didDeselect(*this, ip);
}

void CollectionView::willDisplay(CollectionViewCell& c, IndexPath ip) {
  if (auto d = delegate.lock()) d->willDisplay(*this, c, ip);
}

void CollectionView::didEndDisplaying(CollectionViewCell& c, IndexPath ip) {
  if (auto d = delegate.lock()) d->didEndDisplaying(*this, c, ip);
}

}  // namespace plat
