#pragma once
// A Christmas gift box standing in the spacebar: its picture with a glowing border picture laid over it, both
// filling the view. The room chooses the box and pays a high reward that grows with the view's size class.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/view/ImageView.h"

// The gift boxes; the raw value is also the picture's name, and the border picture adds "_border".
enum class HighItemType : uint8_t { gift1, gift2, gift3, gift4, gift5, none };

std::string_view rawValue(HighItemType type);
template <>
std::optional<HighItemType> fromRaw<HighItemType>(std::string_view raw);
template <>
const std::vector<HighItemType>& allCases<HighItemType>();

class BHHighItemView : public plat::View {
 public:
  using plat::View::View;

  // Made by awakeFromBuild: a view made in code has none, and updateImages leaves it blank.
  std::shared_ptr<plat::ImageView> imageView;
  std::shared_ptr<plat::ImageView> borderView;  // above imageView
  HighItemType type = HighItemType::none;
  // The gift's size class, set with the room's layout; the reward grows with it.
  int64_t sizeType = 0;

  void awakeFromBuild() override;
  void layoutSubviews() override;
  // After the room changed `type`.
  void updateImages();
};
