#pragma once
// The picture button: one small background picture stretched by cap insets to any size, with an icon and an
// outlined caption laid out by the button itself instead of the platform's image and title views. Plays the
// tap sound on release. Subclasses restyle it by overriding updateAppearance (base step first).
#include <memory>

#include "platform/view/Controls.h"
#include "platform/view/ImageView.h"
#include "ui/BHOutlineLabel.h"

class BHStrechableButton : public plat::Button {
 public:
  BHStrechableButton();
  explicit BHStrechableButton(const plat::Rect& frame);

  // Cap insets of the background pictures; a negative part is stored as 0.
  const plat::EdgeInsets& strechEdgeInsets() const { return strechEdgeInsets_; }
  double topStrech() const { return strechEdgeInsets_.top; }
  void setTopStrech(double);
  double leftStrech() const { return strechEdgeInsets_.left; }
  void setLeftStrech(double);
  double bottomStrech() const { return strechEdgeInsets_.bottom; }
  void setBottomStrech(double);
  double rightStrech() const { return strechEdgeInsets_.right; }
  void setRightStrech(double);
  double fontSize() const { return fontSize_; }
  void setFontSize(double size) { fontSize_ = size; }
  bool weedRoom = true;
  bool shouldPlayTapSound = true;

  std::shared_ptr<plat::ImageView> buttonImageView;
  std::shared_ptr<BHOutlineLabel> buttonTitleLabel;

  // Stores the picture stretched with the current insets (nullptr is stored as none).
  void setBackgroundImage(plat::ImagePtr, plat::ControlState = plat::ControlState::Normal);
  // The pictures chosen by the builder are stretched again with its insets; then updateAppearance.
  void awakeFromBuild() override;
  // Replaces the platform's image and title views by the button's own icon view and outlined caption.
  virtual void updateAppearance();
  void layoutSubviews() override;
  void playTapSound();

 protected:
  void stateDidChange() override;

 private:
  void layoutContent();
  plat::EdgeInsets strechEdgeInsets_{0, 0, 0, 0};
  double fontSize_ = 14;
};
