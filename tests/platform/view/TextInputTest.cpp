#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Settings.h"
#include "platform/view/TextInput.h"
#include "platform/view/Window.h"

namespace {

using plat::ControlEvent;
using plat::Rect;
using plat::TextField;

class TextInputTest : public view_testing::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    window = std::make_shared<plat::Window>(Rect(0, 0, 375, 667));
    field = std::make_shared<TextField>(Rect(20, 100, 200, 30));
    window->addSubview(field);
    for (auto [e, name] :
         {std::pair{ControlEvent::EditingDidBegin, "begin"}, std::pair{ControlEvent::EditingChanged, "changed"},
          std::pair{ControlEvent::EditingDidEnd, "end"}}) {
      field->addAction(this, name, e, [this, name = std::string(name)](plat::Control&) { log.push_back(name); });
    }
    for (const char* n : {plat::names::KeyboardWillShow, plat::names::KeyboardWillHide}) {
      tokens.push_back(plat::NotificationCenter::shared().observe(n, [this](const plat::Notification& note) {
        log.push_back(note.name == plat::names::KeyboardWillShow ? "show" : "hide");
        if (const auto* h = note.userInfo.at(plat::keyboard::kHeight).getIf<double>()) height = *h;
      }));
    }
  }
  std::shared_ptr<plat::Window> window;
  std::shared_ptr<TextField> field;
  std::vector<std::string> log;
  std::vector<plat::ObserverToken> tokens;
  double height = 0;
};

TEST_F(TextInputTest, TappingEditsTypingChangesAndResigningHidesTheKeyboard) {
  plat::Settings::shared().set("view.keyboardHeight", 300.0);
  view_testing::tap(*window, {50, 110});
  EXPECT_TRUE(field->isEditing());
  EXPECT_EQ(window->firstResponder(), field.get());
  EXPECT_EQ(height, 300);

  field->insertText("h\xC3\xA9");  // "hé"
  field->deleteBackward();         // removes the whole é
  field->insertText("i");
  EXPECT_EQ(field->text(), "hi");
  field->setText("hey");  // set by code: no event
  EXPECT_TRUE(window->resignFirstResponder());
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_FALSE(window->isKeyboardShown());
  EXPECT_EQ(log, (std::vector<std::string>{"begin", "show", "changed", "changed", "changed", "end", "hide"}));
}

TEST_F(TextInputTest, MovingToAnotherFieldKeepsTheKeyboardUp) {
  auto second = std::make_shared<TextField>(Rect(20, 200, 200, 30));
  window->addSubview(second);
  ASSERT_TRUE(field->becomeFirstResponder());
  log.clear();
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(field->isEditing());
  EXPECT_EQ(log, (std::vector<std::string>{"end", "show"}));
  EXPECT_EQ(height, 216);  // the phone's keyboard without a setting

  // Taken out of the window while editing: editing ends and the keyboard goes.
  log.clear();
  second->removeFromSuperview();
  EXPECT_FALSE(second->isEditing());
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"hide"}));

  // Outside a window nothing can take typing.
  EXPECT_FALSE(second->becomeFirstResponder());
}

TEST_F(TextInputTest, DelegateLimitsChangesAndReturnEndsEditingWhenSomeoneListens) {
  struct Limit : plat::TextFieldDelegate {
    std::vector<std::pair<size_t, size_t>> ranges;
    bool shouldChange(TextField& f, plat::Range16 r, std::string_view add) override {
      ranges.emplace_back(r.location, r.length);
      return plat::utf16Length(f.text()) - r.length + plat::utf16Length(add) <= 3;
    }
  };
  auto limit = std::make_shared<Limit>();
  field->delegate = limit;
  ASSERT_TRUE(field->becomeFirstResponder());
  field->insertText("ab");
  field->insertText("cd");                // would make four
  field->insertText("\xF0\x9F\x8C\xBF");  // one character, two UTF-16 units: four in all
  EXPECT_EQ(field->text(), "ab");
  field->deleteBackward();
  EXPECT_EQ(limit->ranges.back(), (std::pair<size_t, size_t>{1, 1}));

  field->insertText("\n");  // nobody listens to Return: still editing
  EXPECT_TRUE(field->isEditing());
  int exits = 0;
  field->addAction(this, "done", ControlEvent::EditingDidEndOnExit, [&](plat::Control&) { ++exits; });
  field->insertReturn();
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(field->isEditing());
}

TEST_F(TextInputTest, TextViewTakesLinesAndPasteboardKeepsText) {
  auto view = std::make_shared<plat::TextView>(Rect(0, 300, 300, 200));
  window->addSubview(view);
  view_testing::tap(*window, {100, 400});
  EXPECT_EQ(window->firstResponder(), view.get());
  view->insertText("one");
  view->insertReturn();
  view->insertText("two");
  EXPECT_EQ(view->text(), "one\ntwo");
  view->setEditable(false);
  EXPECT_FALSE(view->isEditing());
  view->insertText("!");
  EXPECT_EQ(view->text(), "one\ntwo");

  plat::Pasteboard::general().clear();
  EXPECT_FALSE(plat::Pasteboard::general().string());
  plat::Pasteboard::general().setString("ABC-123");
  EXPECT_EQ(plat::Pasteboard::general().string(), "ABC-123");
  plat::Pasteboard::general().clear();
}

}  // namespace
