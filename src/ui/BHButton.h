#pragma once
// The game's standard push button, drawn in code: a slightly skewed face of two gradients over a darker
// strip in one of seven colour styles, an optional icon and an outlined caption, with a flat shadow to the
// right. Pressing shifts the face right and down and drops the shadow; releasing plays the tap sound. Every
// design length scales with the button's width over its design width `baseWidth`.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/CatalogueEnum.h"
#include "platform/draw/Font.h"
#include "platform/draw/Image.h"
#include "platform/draw/Text.h"
#include "platform/view/Controls.h"

// The colour style; the raw value is its name.
enum class BHButtonType : uint8_t { None, Brown, Green, Blue, Grey, Gold, Red };

std::string_view rawValue(BHButtonType type);
template <>
std::optional<BHButtonType> fromRaw<BHButtonType>(std::string_view raw);
template <>
const std::vector<BHButtonType>& allCases<BHButtonType>();

// The tap sound of the game's buttons on release: Tap in the weed room's family of screens, TapRoom2 elsewhere;
// nothing when switched off.
void playButtonTapSound(bool weedRoom, bool shouldPlayTapSound);

class BHButton : public plat::Button {
 public:
  // The five colours of a style's face under "top_left", "top_right", "bottom_left", "bottom_right", "bottom".
  using Palette = std::map<std::string, plat::Color, std::less<>>;
  // Every style but None, built once from the styles' hex texts.
  static const std::map<BHButtonType, Palette>& typePalettes();
  // Where the lower gradient's middle stop lies; a style without an entry (Grey) uses 1.
  static const std::map<BHButtonType, double>& middleStops();

  BHButton();
  explicit BHButton(const plat::Rect& frame);

  // ---- design values (all lengths in points of a button `baseWidth` wide)
  double fontSize() const { return fontSize_; }
  // Also makes textFont the DINPro-Black face at that size.
  void setFontSize(double size);
  double baseWidth = 79;
  double topOffset = 0;    // space above the face
  double rightOffset = 0;  // space right of the face
  double imageOffset = 0;  // icon below the face centre
  double imageLeftOffset = 0;
  plat::Size imageSize{0, 0};  // zero: the icon's own size × imageScale
  double imageScale = 1;
  double textOffset = 0;
  double textLeftOffset = 0;

  const plat::ImagePtr& buttonImage() const { return buttonImage_; }
  void setButtonImage(plat::ImagePtr);
  // Plain caption, lines separated by line feeds; it wins over attributedText.
  const std::optional<std::string>& text() const { return text_; }
  void setText(std::optional<std::string>);
  plat::Color textColor() const { return textColor_; }
  void setTextColor(plat::Color);
  const std::optional<plat::AttributedString>& attributedText() const { return attributedText_; }
  void setAttributedText(std::optional<plat::AttributedString>);
  // The raw value of the colour style; a text that names none draws Green.
  const std::string& type() const { return type_; }
  void setType(std::string);
  plat::Font textFont;
  std::optional<int64_t> userDataInt;
  bool weedRoom = true;  // Tap, else TapRoom2
  bool shouldPlayTapSound = true;
  bool fontMustBeScaled = true;  // the font drawn at the button's scale

  // Green for a type text that names no style; Grey whenever the button is disabled.
  BHButtonType effectiveType() const;
  // The tap sound of touch up inside.
  void playTapSound();

  // The drawing worked out from the frame, the pressed state and the design values, in the coordinates below
  // the top offset.
  struct Layout {
    double scale = 1;               // drawn width / baseWidth
    double width = 0, height = 0;   // of the face area: W and H
    double shiftX = 0, shiftY = 0;  // the pressed offset
    double slant = 0;               // how far the top edge rises to the right
    double faceHeight = 0;
    double left = 0, right = 0, centerX = 0, centerY = 0, faceBottom = 0;
    double top = 0;  // the face area starts this far down
    plat::Font font;
    std::optional<plat::Rect> icon;
    struct Line {
      plat::AttributedString outline, fill;
      plat::Point origin;
    };
    std::vector<Line> lines;
  };
  Layout layout() const;

  // The outlined multi-part caption of price and count buttons: the white title, then unless hidden a line
  // with the pale yellow count, then a line with the pale blue detail; every part stroked black at width 15
  // (outline only: the button draws it twice), count and detail in the 10-point font when `smallDetailFont`.
  static plat::AttributedString strokedAttributedText(const std::optional<std::string>& title, int64_t count,
                                                      bool hidesCount, const std::optional<std::string>& detail,
                                                      const plat::Font& font, bool smallDetailFont);
  // Every run's font at the whole number of points nearest to `scale` × its size.
  static plat::AttributedString scaleAttributedFonts(const plat::AttributedString& text, double scale);

  void draw(plat::Painter&, const plat::Rect& dirty) override;

 protected:
  void stateDidChange() override;

 private:
  double fontSize_ = 12;
  plat::ImagePtr buttonImage_;
  std::optional<std::string> text_;
  plat::Color textColor_;
  std::optional<plat::AttributedString> attributedText_;
  std::string type_ = "brown";
};
