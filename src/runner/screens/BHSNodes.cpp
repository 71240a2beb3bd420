#include "runner/BHSNodes.h"

#include "platform/scene/Texture.h"

std::shared_ptr<plat::SpriteNode> spriteNamed(std::string_view picture) {
  return std::make_shared<plat::SpriteNode>(plat::Texture::named(picture));
}

plat::Size sizeForHeight(const plat::TexturePtr& texture, double height) {
  const plat::Size s = texture ? texture->size() : plat::Texture::kUnknownSize;
  return {s.height > 0 ? height * s.width / s.height : height, height};
}

std::vector<plat::TexturePtr> textures(const BHSFrames& frames) {
  auto atlas = plat::TextureAtlas::named(frames.atlas);
  std::vector<plat::TexturePtr> out;
  for (const auto& name : frames.names) out.push_back(atlas->texture(name));
  return out;
}
