/*
 * Follows a one-time code from an input field into six text boxes, whether it is typed, pasted or
 * read from an SMS. The fixture puts the field and the boxes on a bare stage, each test attaches
 * an OTPInputHandler to them, and Boxes() reads back what the player would see. In the SMS test an
 * OtpManager writes the delivered code into the same field, so the boxes fill through the handler
 * and not through the manager.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "client/core/entry/OTPInputHandler.h"
#include "client/core/entry/OtpManager.h"
#include "client/core/platform/FakeSmsRetriever.h"
#include "client/core/runtime/Runtime.h"

namespace tarvolo {
namespace {

using ::testing::ElementsAre;

class OneTimeCodeTest : public ::testing::Test {
 protected:
  OneTimeCodeTest() {
    runtime::Node& root = runtime.stage().SceneRoot();
    input = &root.CreateChild("otpInp").AddComponent<runtime::InputField>();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      boxes[i] = &root.CreateChild("box" + std::to_string(i)).AddComponent<runtime::Text>();
      // The question mark is a marker that no test types, so an empty string read back later
      // proves that the handler cleared the box.
      boxes[i]->text = "?";
    }
    // Focus stands for the open keyboard. It has to be on at the start, or its loss at the sixth
    // character would prove nothing.
    input->SetFocused(true);
  }
  std::vector<std::string> Boxes() const {
    std::vector<std::string> texts;
    for (const runtime::Text* box : boxes) texts.push_back(box->text);
    return texts;
  }

  runtime::Runtime runtime;
  runtime::InputField* input = nullptr;
  std::array<runtime::Text*, kOtpLength> boxes{};
};

TEST_F(OneTimeCodeTest, TheBoxesMirrorTheCodeAndTheSixthCharacterClosesTheKeyboard) {
  OTPInputHandler handler(*input, boxes);
  input->Type("123");
  // 123 less its last character leaves 12, so the third box must become empty again, and the four
  // characters typed next make exactly six.
  input->Backspace();
  EXPECT_THAT(Boxes(), ElementsAre("1", "2", "", "", "", ""));
  EXPECT_TRUE(input->isFocused());
  input->Type("3456");
  EXPECT_THAT(Boxes(), ElementsAre("1", "2", "3", "4", "5", "6"));
  EXPECT_FALSE(input->isFocused());
}

TEST_F(OneTimeCodeTest, ACodeIsCappedAtSixCharactersHoweverItArrives) {
  OTPInputHandler handler(*input, boxes);
  input->Type("12345678");
  EXPECT_EQ(input->text(), "123456");
  input->SetText("98765432");  // pasted, or set from an SMS
  EXPECT_EQ(input->text(), "987654");
  EXPECT_THAT(Boxes(), ElementsAre("9", "8", "7", "6", "5", "4"));
}

TEST_F(OneTimeCodeTest, ACodeFromAnSmsFillsTheBoxesWithoutATap) {
  FakeSmsRetriever retriever;
  OTPInputHandler handler(*input, boxes);
  {
    // The inner block ends the manager's life while the retriever, the field and the handler live
    // on, which the second delivery relies on.
    OtpManager manager(retriever, *input);
    manager.StartOtpListener();
    EXPECT_EQ(retriever.retrieverStarts, 1);
    retriever.DeliverCode("424242");
    EXPECT_THAT(Boxes(), ElementsAre("4", "2", "4", "2", "4", "2"));
    EXPECT_FALSE(input->isFocused());
  }
  retriever.DeliverCode("111111");  // the manager has gone with its screen
  EXPECT_EQ(input->text(), "424242");

  AppHashGenerator::Start(retriever);
  EXPECT_EQ(retriever.signatureRequests, 1);
}

}  // namespace
}  // namespace tarvolo
