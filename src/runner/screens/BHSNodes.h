#pragma once
// Small helpers the runner's nodes share: deferred work that holds its node weakly, and sprites and frames from
// picture names.
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Dispatch.h"
#include "platform/scene/Node.h"
#include "runner/BHSRoadObjectType.h"

// Runs fn(node) on a later turn of the main queue, or `seconds` later by the clock, while the node lives. The
// node must already be held by a shared pointer.
template <class T, class F>
void later(T& node, F fn) {
  plat::dispatch::main(plat::weakly(std::static_pointer_cast<T>(node.shared_from_this()), std::move(fn)));
}
template <class T, class F>
void laterAfter(double seconds, T& node, F fn) {
  plat::dispatch::mainAfter(seconds, plat::weakly(std::static_pointer_cast<T>(node.shared_from_this()), std::move(fn)));
}

// A sprite of the picture, at the picture's size.
std::shared_ptr<plat::SpriteNode> spriteNamed(std::string_view picture);
// The size of a picture by name with its width scaled to a height.
plat::Size sizeForHeight(const plat::TexturePtr& texture, double height);
std::vector<plat::TexturePtr> textures(const BHSFrames& frames);
