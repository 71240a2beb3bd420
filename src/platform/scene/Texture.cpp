#include "platform/scene/Texture.h"

#include "platform/draw/Image.h"

namespace plat {

Texture::Texture(ImagePtr image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}

TexturePtr Texture::named(std::string_view name) {
  return std::make_shared<Texture>(Image::namedOrPlaceholder(name, kUnknownSize), std::string(name));
}

TexturePtr Texture::fromImage(ImagePtr image) {
  if (!image) return nullptr;
  std::string name = image->name();
  return std::make_shared<Texture>(std::move(image), std::move(name));
}

Size Texture::size() const { return image_ ? image_->size() : Size{}; }

std::shared_ptr<TextureAtlas> TextureAtlas::named(std::string_view name) {
  return std::make_shared<TextureAtlas>(std::string(name));
}

}  // namespace plat
