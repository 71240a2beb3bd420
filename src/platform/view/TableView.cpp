#include "platform/view/TableView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/view/Tuning.h"
#include "platform/view/ViewAnimation.h"

namespace plat {

namespace {

constexpr double kCellMargin = 15;
constexpr double kCellPadding = 11;  // above and below the stock labels

double saneHeight(double h) { return std::isfinite(h) && h > 0 ? h : 0; }

}  // namespace

// ---- TableViewCell ----

TableViewCell::TableViewCell() = default;

Label& TableViewCell::textLabel() {
  if (!text_) {
    text_ = std::make_shared<Label>();
    contentView().addSubview(text_);
    setNeedsLayout();
  }
  return *text_;
}

Label& TableViewCell::detailTextLabel() {
  if (!detail_) {
    detail_ = std::make_shared<Label>();
    detail_->setAlignment(TextAlignment::Right);
    detail_->setTextColor(Color::rgb255(142, 142, 147));
    contentView().addSubview(detail_);
    setNeedsLayout();
  }
  return *detail_;
}

ImageView& TableViewCell::imageView() {
  if (!image_) {
    image_ = std::make_shared<ImageView>();
    image_->setContentMode(ContentMode::AspectFit);
    contentView().addSubview(image_);
    setNeedsLayout();
  }
  return *image_;
}

void TableViewCell::layoutSubviews() {
  CollectionViewCell::layoutSubviews();
  const Rect b = contentView().bounds();
  double x = kCellMargin;
  if (image_ && image_->image()) {
    Size s = image_->image()->size();
    double h = std::min(s.height, b.height());
    double w = s.height > 0 ? s.width * h / s.height : 0;
    image_->setFrame(Rect(x, b.midY() - h / 2, w, h));
    x += w + kCellMargin;
  }
  double right = b.maxX() - kCellMargin;
  if (detail_ && !detail_->text().empty()) {
    Size d = detail_->sizeThatFits({std::max(0.0, right - x), b.height()});
    detail_->setFrame(Rect(right - d.width, b.minY(), d.width, b.height()));
    right -= d.width + kCellMargin / 2;
  }
  if (text_) text_->setFrame(Rect(x, b.minY(), std::max(0.0, right - x), b.height()));
}

Size TableViewCell::sizeThatFits(Size s) const {
  double h = 0;
  if (text_) h = std::max(h, text_->sizeThatFits({s.width, INFINITY}).height);
  if (detail_) h = std::max(h, detail_->sizeThatFits({s.width, INFINITY}).height);
  return {s.width, std::max(tuning::kDefaultRowHeight, std::ceil(h + 2 * kCellPadding))};
}

// ---- the swipe pan ----

class TableView::SwipePan : public PanGesture {
 public:
  explicit SwipePan(TableView* owner) : owner_(owner) { setOwnerView(owner); }
  void detach() {
    owner_ = nullptr;
    setOwnerView(nullptr);
  }
  TableView* owner_;

 protected:
  void began(const Touch& t) override {
    PanGesture::began(t);
    if (touches().size() == 1 && owner_) start_ = t.location(owner_);
  }
  bool canBegin() override {
    if (!owner_) return false;
    const Point d = rawTranslation();
    return std::fabs(d.x) > std::fabs(d.y) && owner_->swipeCanStart(start_, d.x);
  }

 private:
  Point start_;
};

// ---- TableView ----

TableView::TableView() {
  setAlwaysBounceVertical(true);
  swipePan_ = std::make_shared<SwipePan>(this);
  swipePan_->addAction([this](GestureRecognizer& g) {
    auto& pan = static_cast<SwipePan&>(g);
    if (pan.owner_ != this) return;
    switch (g.state()) {
      case GestureState::Began: swipeBegan(); break;
      case GestureState::Changed: swipeMoved(pan.translation(this).x); break;
      case GestureState::Ended: swipeEnded(pan.velocity(this).x); break;
      case GestureState::Cancelled: swipeEnded(0); break;
      default: break;
    }
  });
  addGestureRecognizer(swipePan_);
}

TableView::TableView(const Rect& frame) : TableView() { setFrame(frame); }

TableView::~TableView() { swipePan_->detach(); }

void TableView::setRowHeight(double h) {
  if (h != kAutomaticDimension && !(std::isfinite(h) && h >= 0)) {
    logWarning("TableView::setRowHeight: ignored an invalid height");
    return;
  }
  rowHeight_ = h;
  invalidateLayout();
}

void TableView::setSectionHeaderHeight(double h) {
  headerHeight_ = saneHeight(h);
  invalidateLayout();
}

void TableView::setSectionFooterHeight(double h) {
  footerHeight_ = saneHeight(h);
  invalidateLayout();
}

void TableView::setTableHeaderView(ViewPtr v) {
  if (tableHeader_) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(v);
  if (tableHeader_) addSubview(tableHeader_);
  invalidateLayout();
}

void TableView::setTableFooterView(ViewPtr v) {
  if (tableFooter_) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(v);
  if (tableFooter_) addSubview(tableFooter_);
  invalidateLayout();
}

void TableView::registerCell(std::string reuseId, std::function<std::shared_ptr<TableViewCell>()> make) {
  if (!make) {
    CellContainerView::registerCell(std::move(reuseId), nullptr);
    return;
  }
  CellContainerView::registerCell(std::move(reuseId), [make = std::move(make)]() -> CellPtr { return make(); });
}

std::shared_ptr<TableViewCell> TableView::dequeueCell(std::string_view reuseId, IndexPath ip) {
  CellPtr cell = CellContainerView::dequeueCell(reuseId, ip);
  auto row = std::dynamic_pointer_cast<TableViewCell>(cell);
  if (!row) {
    logWarning("TableView: the cell registered as \"" + std::string(reuseId) +
               "\" is no table cell; a plain one stands in");
    row = std::make_shared<TableViewCell>();
  }
  return row;
}

std::shared_ptr<TableViewCell> TableView::cellForRow(IndexPath ip) const {
  return std::dynamic_pointer_cast<TableViewCell>(cellForItem(ip));
}

int TableView::sourceSections() {
  auto ds = dataSource.lock();
  return ds ? ds->numberOfSections(*this) : 0;
}

int TableView::sourceItems(int section) {
  auto ds = dataSource.lock();
  return ds ? ds->numberOfRows(*this, section) : 0;
}

CellPtr TableView::sourceCell(IndexPath ip) {
  auto ds = dataSource.lock();
  return ds ? ds->cell(*this, ip) : nullptr;
}

ViewPtr TableView::sourceSupplementary(std::string_view kind, int section) {
  auto d = delegate.lock();
  if (!d) return nullptr;
  return kind == kSectionHeader ? d->viewForHeader(*this, section) : d->viewForFooter(*this, section);
}

double TableView::measure(IndexPath ip, double width) {
  CellPtr cell = sourceCell(ip);
  if (!cell) return tuning::kDefaultRowHeight;
  const double guess = estimatedRowHeight_ > 0 ? estimatedRowHeight_ : tuning::kDefaultRowHeight;
  cell->setFrame(Rect(0, 0, width, guess));
  cell->layoutIfNeeded();
  const double h = saneHeight(cell->sizeThatFits({width, INFINITY}).height);
  recycle(cell);
  return h;
}

void TableView::computeLayout(const std::vector<int>& counts, std::vector<SectionFrames>& out, Size& content) {
  auto d = delegate.lock();
  const double w = bounds().width();
  double y = tableHeader_ ? saneHeight(tableHeader_->frame().height()) : 0;
  out.resize(counts.size());
  for (size_t s = 0; s < counts.size(); ++s) {
    const int section = int(s);
    SectionFrames& f = out[s];
    const double start = y;
    const double header = saneHeight((d ? d->heightForHeader(*this, section) : std::nullopt).value_or(headerHeight_));
    if (header > 0) f.header = Rect(0, y, w, header);
    y += header;
    f.items.resize(size_t(counts[s]));
    for (int i = 0; i < counts[s]; ++i) {
      const IndexPath ip{section, i};
      double h = (d ? d->heightForRow(*this, ip) : std::nullopt).value_or(rowHeight_);
      h = h == kAutomaticDimension ? measure(ip, w) : saneHeight(h);
      f.items[size_t(i)] = Rect(0, y, w, h);
      y += h;
    }
    const double footer = saneHeight((d ? d->heightForFooter(*this, section) : std::nullopt).value_or(footerHeight_));
    if (footer > 0) f.footer = Rect(0, y, w, footer);
    y += footer;
    f.extent = Rect(0, start, w, y - start);
  }
  if (tableFooter_) y += saneHeight(tableFooter_->frame().height());
  content = {w, y};
}

void TableView::layoutSubviews() {
  CellContainerView::layoutSubviews();
  const double w = bounds().width();
  if (tableHeader_) tableHeader_->setFrame(Rect(0, 0, w, tableHeader_->frame().height()));
  if (tableFooter_) {
    const double h = tableFooter_->frame().height();
    tableFooter_->setFrame(Rect(0, contentSize().height - h, w, h));
  }
}

bool TableView::shouldHighlight(IndexPath ip) {
  auto d = delegate.lock();
  return !d || d->shouldHighlight(*this, ip);
}

void TableView::didHighlight(IndexPath ip) {
  if (auto d = delegate.lock()) d->didHighlight(*this, ip);
}

void TableView::didUnhighlight(IndexPath ip) {
  if (auto d = delegate.lock()) d->didUnhighlight(*this, ip);
}

bool TableView::shouldSelect(IndexPath ip) {
  auto d = delegate.lock();
  return !d || d->shouldSelect(*this, ip);
}

void TableView::didSelect(IndexPath ip) {
  if (auto d = delegate.lock()) d->didSelect(*this, ip);
}

void TableView::didDeselect(IndexPath ip) {
  if (auto d = delegate.lock()) d->didDeselect(*this, ip);
}

void TableView::willDisplay(CollectionViewCell& c, IndexPath ip) {
  auto d = delegate.lock();
  if (auto* row = dynamic_cast<TableViewCell*>(&c); row && d) d->willDisplay(*this, *row, ip);
}

void TableView::didEndDisplaying(CollectionViewCell& c, IndexPath ip) {
  auto* row = dynamic_cast<TableViewCell*>(&c);
  if (row && (swipeRow_ == ip || openRow_ == ip)) dropSwipe(row);
  auto d = delegate.lock();
  if (row && d) d->didEndDisplaying(*this, *row, ip);
}

void TableView::tapped(IndexPath ip) {
  // A tap while actions show only puts the row back.
  if (openRow_) {
    closeSwipe();
    return;
  }
  CellContainerView::tapped(ip);
}

void TableView::contentOffsetDidChange() {
  CellContainerView::contentOffsetDidChange();
  if (isDragging() && openRow_) closeSwipe();
}

// ---- swipe actions ----

bool TableView::swipeCanStart(Point at, double dx) {
  auto ip = indexPathForItem(at);
  if (!ip) return false;
  if (openRow_ && *openRow_ == *ip) return true;
  if (openRow_) closeSwipe();
  auto d = delegate.lock();
  if (!d) return false;
  auto config = dx < 0 ? d->trailingSwipeActions(*this, *ip) : d->leadingSwipeActions(*this, *ip);
  if (!config || config->actions.empty()) return false;
  swipeRow_ = ip;
  swipeConfig_ = std::move(*config);
  swipeSide_ = dx < 0 ? -1 : 1;
  swipeOffset_ = 0;
  return true;
}

void TableView::swipeBegan() {
  if (openRow_) swipeRow_ = openRow_;
  swipeStart_ = swipeOffset_;
  auto cell = swipeRow_ ? cellForRow(*swipeRow_) : nullptr;
  if (!cell) return;
  if (!actionsView_ || actionsView_->superview() != cell.get()) showActions(*cell);
}

void TableView::showActions(TableViewCell& cell) {
  if (actionsView_) actionsView_->removeFromSuperview();
  const Rect b = cell.bounds();
  const double width = tuning::kSwipeActionWidth * double(swipeConfig_.actions.size());
  actionsView_ = std::make_shared<View>(Rect(swipeSide_ < 0 ? b.maxX() - width : 0, 0, width, b.height()));
  double x = 0;
  for (size_t i = 0; i < swipeConfig_.actions.size(); ++i) {
    const SwipeAction& a = swipeConfig_.actions[i];
    auto button = std::make_shared<Button>(Rect(x, 0, tuning::kSwipeActionWidth, b.height()));
    button->setBackgroundColor(a.color.value_or(
        a.style == SwipeAction::Style::Destructive ? Color::rgb255(255, 59, 48) : Color::rgb255(199, 199, 204)));
    if (!a.title.empty()) button->setTitle(a.title);
    if (a.image) button->setImage(a.image);
    button->setAccessibilityId("swipe.action." + std::to_string(i));
    button->addAction(this, "swipe", ControlEvent::TouchUpInside, [this, i](Control&) { perform(i); });
    actionsView_->addSubview(button);
    x += tuning::kSwipeActionWidth;
  }
  cell.insertSubview(actionsView_, 0);
}

void TableView::swipeMoved(double dx) {
  auto cell = swipeRow_ ? cellForRow(*swipeRow_) : nullptr;
  if (!cell) return;
  const double w = bounds().width();
  swipeOffset_ = swipeSide_ < 0 ? std::clamp(swipeStart_ + dx, -w, 0.0) : std::clamp(swipeStart_ + dx, 0.0, w);
  anim::withoutAnimation([&] { cell->contentView().setTransform(AffineTransform::translation(swipeOffset_, 0)); });
}

void TableView::swipeEnded(double velocity) {
  if (!swipeRow_) return;
  const double width = tuning::kSwipeActionWidth * double(swipeConfig_.actions.size());
  const double moved = std::fabs(swipeOffset_);
  if (swipeConfig_.fullSwipe && moved >= tuning::kFullSwipeShare * bounds().width()) {
    openRow_ = swipeRow_;
    perform(0);
    return;
  }
  const bool flickOpen = velocity * swipeSide_ > 300;
  if (moved > width / 2 || (flickOpen && moved > 0)) {
    openRow_ = swipeRow_;
    settle(swipeSide_ * width, true);
  } else {
    closeSwipe();
  }
}

void TableView::perform(size_t index) {
  if (index >= swipeConfig_.actions.size()) return;
  auto handler = swipeConfig_.actions[index].handler;
  std::weak_ptr<View> weak = weak_from_this();
  if (!handler) {
    closeSwipe();
    return;
  }
  handler([weak](bool) {
    if (auto self = std::static_pointer_cast<TableView>(weak.lock())) self->closeSwipe();
  });
}

void TableView::settle(double offset, bool animated) {
  swipeOffset_ = offset;
  auto cell = swipeRow_ ? cellForRow(*swipeRow_) : nullptr;
  if (!cell) return;
  auto move = [cell, offset] { cell->contentView().setTransform(AffineTransform::translation(offset, 0)); };
  if (!animated) {
    anim::withoutAnimation(move);
    return;
  }
  AnimOptions o;
  o.duration = 0.25;
  o.curve = Curve::EaseOut;
  o.beginFromCurrentState = true;
  o.allowUserInteraction = true;
  anim::animate(o, move);
}

void TableView::closeSwipe(bool animated) {
  if (!swipeRow_ && !openRow_) return;
  if (!swipeRow_) swipeRow_ = openRow_;
  auto cell = cellForRow(*swipeRow_);
  settle(0, animated);
  auto actions = actionsView_;
  actionsView_.reset();
  if (actions) {
    if (animated && cell) {
      // The actions stay under the content until it has slid back over them.
      AnimOptions o;
      o.duration = 0.25;
      anim::animate(
          o, [] {}, [actions](bool) { actions->removeFromSuperview(); });
    } else {
      actions->removeFromSuperview();
    }
  }
  swipeRow_.reset();
  openRow_.reset();
  swipeOffset_ = 0;
}

void TableView::dropSwipe(TableViewCell* cell) {
  if (cell) anim::withoutAnimation([&] { cell->contentView().setTransform(AffineTransform::identity()); });
  if (actionsView_) actionsView_->removeFromSuperview();
  actionsView_.reset();
  swipeRow_.reset();
  openRow_.reset();
  swipeOffset_ = 0;
}

}  // namespace plat
