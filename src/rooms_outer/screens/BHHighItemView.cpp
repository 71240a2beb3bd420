#include "rooms_outer/BHHighItemView.h"

#include <array>
#include <string>

#include "platform/draw/Image.h"

namespace {

struct HighItemRow {
  HighItemType value;
  std::string_view raw;
};

constexpr std::array<HighItemRow, 6> kHighItems{{
    {HighItemType::gift1, "gift_christmas_box_1"},
    {HighItemType::gift2, "gift_christmas_box_2"},
    {HighItemType::gift3, "gift_christmas_box_3"},
    {HighItemType::gift4, "gift_christmas_box_4"},
    {HighItemType::gift5, "gift_christmas_box_5"},
    {HighItemType::none, "none"},
}};
static_assert(catalogue_detail::rowsInCaseOrder(kHighItems));

}  // namespace

std::string_view rawValue(HighItemType type) { return kHighItems[static_cast<size_t>(type)].raw; }

template <>
std::optional<HighItemType> fromRaw<HighItemType>(std::string_view raw) {
  return catalogue_detail::findByRaw(kHighItems, raw);
}

template <>
const std::vector<HighItemType>& allCases<HighItemType>() {
  static const std::vector<HighItemType> cases = catalogue_detail::valuesOf(kHighItems);
  return cases;
}

void BHHighItemView::awakeFromBuild() {
  plat::View::awakeFromBuild();
  imageView = std::make_shared<plat::ImageView>();
  borderView = std::make_shared<plat::ImageView>();
  addSubview(imageView);
  addSubview(borderView);
}

void BHHighItemView::layoutSubviews() {
  plat::View::layoutSubviews();
  for (const auto& view : {imageView, borderView}) {
    if (view) view->setFrame(plat::Rect(view->frame().origin, bounds().size));
  }
}

void BHHighItemView::updateImages() {
  const std::string name(rawValue(type));
  if (imageView) imageView->setImage(plat::Image::named(name));
  if (borderView) borderView->setImage(plat::Image::named(name + "_border"));
}
