#include "ui/BHSKOutlineLabelNode.h"

void BHSKOutlineLabelNode::drawBorder() {
  if (border) border->removeFromParent();
  border.reset();
  if (!outlinedText) return;
  setText(*outlinedText);
  auto path = glyphPath();
  if (!path) return;
  auto shape = plat::ShapeNode::fromPath(std::move(*path));
  shape->setStrokeColor(borderColor);
  shape->setFillColor(std::nullopt);
  shape->setLineWidth(borderWidth);
  const double ws = accumulatedFrame().width();
  const plat::Rect own = shape->accumulatedFrame();
  const double xb = own.minX(), wb = own.width(), bw = borderWidth;
  double x = borderOffset.x - ws / 2;
  if (hAlign() == HAlign::Left) x = borderOffset.x + (wb - ws) + xb - 2 * bw;
  if (hAlign() == HAlign::Right) x = borderOffset.x + (wb - ws) + xb - ws - 2 * bw;
  shape->setPosition({x, borderOffset.y + 1});
  shape->setZPosition(zPosition() + (borderStyle == BorderStyle::over ? 1 : -1));
  addChild(shape);
  border = std::move(shape);
}
