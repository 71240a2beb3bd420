#pragma once
// Textures of sprite scenes: pictures by name from the image catalogue, so a scene shows every picture it asks
// for (a placeholder card when no art ships), and atlases that group the frames of an animation.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Geometry.h"

namespace plat {

class Image;
using ImagePtr = std::shared_ptr<const Image>;
class Texture;
using TexturePtr = std::shared_ptr<const Texture>;

class Texture {
 public:
  // The catalogue's picture; a name it lists without a file is a placeholder of the size it declares, and an
  // unknown name (journalled "image"/"missing" once) a placeholder of kUnknownSize.
  static TexturePtr named(std::string_view name);
  static TexturePtr fromImage(ImagePtr image);  // nullptr for a null image
  static constexpr Size kUnknownSize{64, 64};

  Size size() const;
  const ImagePtr& image() const { return image_; }
  const std::string& name() const { return name_; }

  Texture(ImagePtr image, std::string name);  // use the factories

 private:
  ImagePtr image_;
  std::string name_;
};

// The frames of one animation under a common name. Its pictures live in the image catalogue like any other,
// so a frame is found by its own name; the atlas keeps the name that groups them.
class TextureAtlas {
 public:
  static std::shared_ptr<TextureAtlas> named(std::string_view name);
  const std::string& name() const { return name_; }
  TexturePtr texture(std::string_view name) const { return Texture::named(name); }

  explicit TextureAtlas(std::string name) : name_(std::move(name)) {}

 private:
  std::string name_;
};

}  // namespace plat
