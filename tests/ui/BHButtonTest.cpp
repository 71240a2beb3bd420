#include "ui/BHButton.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "audio/AudioFixture.h"
#include "catalogue/BHConfig.h"
#include "common/HexColor.h"
#include "platform/view/Render.h"
#include "ui/BHStrechableButton.h"

namespace {

using plat::Color;
using plat::Rect;

class BHButtonTest : public audio_test::AudioTest {
 protected:
  static std::shared_ptr<BHButton> button(Rect frame = {{0, 0}, {79, 54}}) { return std::make_shared<BHButton>(frame); }
  static ::testing::AssertionResult near(Color a, Color b, double tol = 0.02) {
    if (std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ") vs (" << b.r << ", " << b.g
                                         << ", " << b.b << ")";
  }
};

TEST_F(BHButtonTest, StylesComeFromTheTypeTextAndTheEnabledState) {
  for (BHButtonType type : allCases<BHButtonType>()) EXPECT_EQ(fromRaw<BHButtonType>(rawValue(type)), type);
  EXPECT_EQ(fromRaw<BHButtonType>("Gold"), std::nullopt);
  struct Row {
    std::string type;
    bool enabled;
    BHButtonType drawn;
  } rows[] = {{"gold", true, BHButtonType::Gold},  {"purple", true, BHButtonType::Green},
              {"none", true, BHButtonType::None},  {"gold", false, BHButtonType::Grey},
              {"none", false, BHButtonType::Grey}, {"purple", false, BHButtonType::Grey}};
  for (const auto& row : rows) {
    auto b = button();
    b->setType(row.type);
    b->setEnabled(row.enabled);
    EXPECT_EQ(b->effectiveType(), row.drawn) << row.type << " " << row.enabled;
  }
  EXPECT_EQ(button()->type(), "brown");
  EXPECT_EQ(BHButton::typePalettes().size(), 6u);
  EXPECT_EQ(BHButton::typePalettes().at(BHButtonType::Gold).at("top_right"), colorFromHexString("DF8A00"));
  EXPECT_EQ(BHButton::middleStops().at(BHButtonType::Green), 1.0);
  EXPECT_EQ(BHButton::middleStops().at(BHButtonType::Red), 0.6276);
  EXPECT_FALSE(BHButton::middleStops().contains(BHButtonType::Grey));
}

TEST_F(BHButtonTest, FaceGeometryFollowsTheFrameAndThePressedState) {
  auto b = button();
  BHButton::Layout up = b->layout();
  EXPECT_EQ(up.scale, 1);
  EXPECT_EQ(up.slant, 2);
  EXPECT_EQ(up.faceHeight, 48);
  EXPECT_EQ(up.left, 0.5);
  EXPECT_EQ(up.right, 78);
  EXPECT_EQ(up.centerY, 26);
  EXPECT_EQ(up.faceBottom, 50);
  EXPECT_EQ(up.centerX, 38.75);

  b->setHighlighted(true);
  BHButton::Layout down = b->layout();
  EXPECT_EQ(down.shiftX, 6);  // floor(79 × 0.086)
  EXPECT_EQ(down.shiftY, 3);  // floor(54 × 0.062)
  EXPECT_EQ(down.right, 84);
  EXPECT_EQ(down.centerY, 29);
  EXPECT_EQ(down.faceBottom, 53);

  // The offsets scale with the width; the face takes what is left.
  auto big = button({{0, 0}, {158, 108}});
  big->topOffset = 10;
  big->rightOffset = 10;
  BHButton::Layout scaled = big->layout();
  EXPECT_EQ(scaled.scale, 2);
  EXPECT_EQ(scaled.top, 20);
  EXPECT_EQ(scaled.width, 138);
  EXPECT_EQ(scaled.height, 88);
}

TEST_F(BHButtonTest, PressingDropsTheShadowAndLowersTheTaggedSubview) {
  auto b = button();
  auto badge = std::make_shared<plat::View>(Rect{{0, 0}, {10, 10}});
  badge->setTag(1);
  b->addSubview(badge);
  EXPECT_EQ(b->layer().shadowOpacity(), 0.3);
  EXPECT_EQ(b->layer().shadowOffset(), (plat::Size{5, 0}));
  b->setHighlighted(true);
  EXPECT_EQ(b->layer().shadowOpacity(), 0);
  EXPECT_EQ(badge->transform(), plat::AffineTransform::translation(0, 3));
  b->setHighlighted(false);
  EXPECT_EQ(b->layer().shadowOpacity(), 0.3);
  EXPECT_EQ(badge->transform(), plat::AffineTransform{});
}

TEST_F(BHButtonTest, PlainCaptionLinesAreCentredAndScaledWithTheButton) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  auto b = button();
  b->setFontSize(10);
  b->setText("AB\nCDE");
  b->setAttributedText(plat::AttributedString("ignored"));
  BHButton::Layout l = b->layout();
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.font.pointSize(), 10);
  EXPECT_EQ(l.lines[0].origin, (plat::Point{32, 16}));
  EXPECT_EQ(l.lines[1].origin, (plat::Point{29, 28}));
  EXPECT_EQ(l.lines[0].outline.string(), "AB");
  EXPECT_EQ(l.lines[0].outline.attributesAt(0).strokeWidth, 15);
  EXPECT_EQ(l.lines[0].fill.attributesAt(0).strokeWidth, std::nullopt);
  EXPECT_EQ(l.lines[0].fill.attributesAt(0).foreground, BHConfig::white());

  auto big = button({{0, 0}, {158, 108}});
  big->setFontSize(10);
  big->setText("AB\nCDE");
  big->textOffset = 5;
  big->textLeftOffset = 3;
  big->setButtonImage(plat::Image::placeholder("icon", {20, 10}));
  big->imageLeftOffset = 1.5;
  BHButton::Layout s = big->layout();
  EXPECT_EQ(s.font.pointSize(), 20);
  EXPECT_EQ(s.lines[0].origin, (plat::Point{71, 39}));
  EXPECT_EQ(s.icon, (Rect{{60, 41.5}, {40, 20}}));
  big->imageSize = {15, 15};
  EXPECT_EQ(big->layout().icon, (Rect{{65, 36.5}, {30, 30}}));
  big->fontMustBeScaled = false;
  EXPECT_EQ(big->layout().font.pointSize(), 10);

  b->setText(std::string());
  ASSERT_EQ(b->layout().lines.size(), 1u);  // an empty caption is one empty line
}

TEST_F(BHButtonTest, StrokedCaptionsDrawLineByLineWithinTheText) {
  plat::TextMeasurer::install(std::make_shared<plat::FixedAdvanceMeasurer>());
  const plat::Font font = plat::Font::named("DINPro-Black", 10);
  auto titleOnly = BHButton::strokedAttributedText("Buy", 5, true, std::nullopt, font, false);
  EXPECT_EQ(titleOnly.string(), "Buy");

  auto full = BHButton::strokedAttributedText("Buy", 25, false, "\xF0\x9F\x8C\xBF leaf", font, true);
  EXPECT_EQ(full.string(), "Buy\n25\n\xF0\x9F\x8C\xBF leaf");
  EXPECT_EQ(full.attributesAt(0).foreground, BHConfig::white());
  EXPECT_EQ(full.attributesAt(4).foreground, BHConfig::cashYellow());
  EXPECT_EQ(full.attributesAt(4).font, BHConfig::blackFont10());
  EXPECT_EQ(full.attributesAt(7).foreground, BHConfig::textBlue());
  EXPECT_EQ(full.attributesAt(7).strokeWidth, 15);
  EXPECT_EQ(full.attributesAt(7).strokeColor, Color::black());

  auto b = button({{0, 0}, {158, 108}});
  b->setAttributedText(full);
  BHButton::Layout l = b->layout();
  ASSERT_EQ(l.lines.size(), 3u);
  EXPECT_EQ(l.lines[2].outline.string(), "\xF0\x9F\x8C\xBF leaf");  // the last line ends with the text
  EXPECT_EQ(l.lines[1].outline.string(), "25");
  EXPECT_EQ(l.lines[1].outline.attributesAt(0).font->pointSize(), 20);
  EXPECT_EQ(l.lines[1].fill.attributesAt(0).strokeWidth, std::nullopt);
  // Copy height 3 × 24 around the centre 51.5; lines 24 high.
  EXPECT_EQ(l.lines[0].origin.y, 15);
  EXPECT_EQ(l.lines[2].origin.y, 63);
}

// Both button families: the drawn button and the stretchable picture button.
template <class Button>
void expectTapSounds() {
  struct Row {
    bool weedRoom, shouldPlay;
    size_t taps, room2Taps;
  } rows[] = {{true, true, 1, 0}, {false, true, 0, 1}, {true, false, 0, 0}};
  for (const auto& row : rows) {
    plat::Journal::shared().clear();
    Button b;
    b.weedRoom = row.weedRoom;
    b.shouldPlayTapSound = row.shouldPlay;
    b.sendActions(plat::ControlEvent::TouchUpInside);
    EXPECT_EQ(plat::Journal::shared().count("sound", name(BHSound::Tap)), row.taps);
    EXPECT_EQ(plat::Journal::shared().count("sound", name(BHSound::TapRoom2)), row.room2Taps);
  }
}

TEST_F(BHButtonTest, TapSoundFollowsTheRoomAndTheSwitch) {
  sounds({{std::string(name(BHSound::Tap)), 0.3}, {std::string(name(BHSound::TapRoom2)), 0.3}});
  expectTapSounds<BHButton>();
  expectTapSounds<BHStrechableButton>();
}

TEST_F(BHButtonTest, SevenStylesRenderTheirPalettes) {
  auto row = std::make_shared<plat::View>(Rect{{0, 0}, {8 * 90, 70}});
  row->setBackgroundColor(Color::rgb255(230, 230, 230));
  std::vector<std::shared_ptr<BHButton>> buttons;
  std::vector<std::string> types = {"none", "brown", "green", "blue", "grey", "gold", "red", "gold"};
  for (size_t i = 0; i < types.size(); ++i) {
    auto b = button({{static_cast<double>(i) * 90.0 + 5, 8}, {79, 54}});
    b->setType(types[i]);
    b->setText(types[i]);
    b->setEnabled(i < 7);  // the last gold one is disabled
    row->addSubview(b);
    buttons.push_back(b);
  }
  const auto path = std::filesystem::path(::testing::TempDir()) / "button_styles.png";
  ASSERT_TRUE(plat::Renderer::writePng(*row, path).ok());
  EXPECT_GT(std::filesystem::file_size(path), 1000u);

  auto picture = plat::Renderer::snapshot(*row, 1);
  ASSERT_NE(picture, nullptr);
  // The strip under each face (y 50...53) is one solid colour of the style.
  for (size_t i = 0; i < types.size(); ++i) {
    const plat::Point strip{static_cast<double>(i) * 90.0 + 5 + 39.5, 8 + 51.5};
    const BHButtonType drawn = buttons[i]->effectiveType();
    const Color expected =
        drawn == BHButtonType::None ? Color::rgb255(230, 230, 230) : BHButton::typePalettes().at(drawn).at("bottom");
    EXPECT_TRUE(near(picture->pixel(strip), expected)) << types[i] << " " << i;
  }
}

}  // namespace
