#pragma once
// A scene label with a stroked outline drawn from its glyph outlines, as a shape child just under (or over) the
// text. The caller sets outlinedText and the border fields, then drawBorder.
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Node.h"

class BHSKOutlineLabelNode : public plat::LabelNode {
 public:
  enum class BorderStyle { over, under };
  BHSKOutlineLabelNode() = default;
  explicit BHSKOutlineLabelNode(std::string fontName) : plat::LabelNode(std::move(fontName)) {}

  plat::Color borderColor = plat::Color::black();
  double borderWidth = 1.0;
  plat::Point borderOffset;
  BorderStyle borderStyle = BorderStyle::under;
  std::optional<std::string> outlinedText;
  std::shared_ptr<plat::ShapeNode> border;

  // Replaces the outline: none without outlinedText or without a font the registry knows.
  void drawBorder();
};
