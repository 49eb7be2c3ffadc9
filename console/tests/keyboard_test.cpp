#include "console_fixture.h"

namespace grx::testing {
namespace {

class FieldTest : public ConsoleTest {
 protected:
  void SetUp() override {
    ConsoleTest::SetUp();
    cs.topRow = 10;
    cs.startColumn = 5;
    cs.areaWidth = 20;
    cs.fieldBuffer = std::string(20, ' ');
  }
};

TEST_F(FieldTest, TypingPastTheEndReplacesTheLastCharacter) {
  platform.type("abcdefghijklmnopqrstuvwxy");  // 25 characters
  platform.pushKey(keys::Enter);
  EditField(cs);
  EXPECT_EQ(cs.fieldBuffer, "abcdefghijklmnopqrsy");
  EXPECT_EQ(Text(10, 5, 20), "abcdefghijklmnopqrsy");
}

TEST_F(FieldTest, BackspaceMovesLeftWithoutErasingAndBeepsAtTheStart) {
  platform.pushKeys({keys::Backspace, "a", "b", keys::Backspace, "c", keys::Enter});
  EditField(cs);
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(cs.fieldBuffer.substr(0, 3), "ac ");
}

TEST_F(FieldTest, InsAndDelKeepTheBufferAtFieldWidth) {
  cs.areaWidth = 4;
  cs.fieldBuffer = "abcd";
  platform.pushKeys({keys::Right, keys::Ins, keys::Enter});
  EditField(cs);
  EXPECT_EQ(cs.fieldBuffer, "a bc");
  platform.pushKeys({keys::Del, keys::Enter});
  EditField(cs);
  EXPECT_EQ(cs.fieldBuffer, " bc ");
  cs.fieldBuffer = "abcd";
  platform.pushKeys({keys::Right, keys::Right, keys::Right, keys::Ins, keys::Enter});
  EditField(cs);
  EXPECT_EQ(cs.fieldBuffer, "abc ") << "Ins in the last position only blanks it";
  EXPECT_EQ(Text(10, 5, 4), "abc ");
}

TEST_F(FieldTest, UpArrowEndsEditingOnlyWithExitOnArrows) {
  platform.pushKeys({keys::Up, "x", keys::Enter});
  EditField(cs);
  EXPECT_EQ(cs.upPressed, 1);
  EXPECT_EQ(cs.fieldBuffer[0], 'x') << "editing went on after Up";
  cs.exitOnArrows = 1;
  platform.pushKeys({keys::Up});
  EditField(cs);
  EXPECT_EQ(cs.upPressed, 1);
  EXPECT_EQ(platform.keysLeft(), 0u);
}

TEST_F(FieldTest, EndingKeys) {
  platform.pushKeys({keys::Esc});
  EditField(cs);
  EXPECT_EQ(cs.escapePressed, -1);
  platform.pushKeys({keys::Tab});
  EditField(cs);
  EXPECT_EQ(cs.tabPressed, 1);
  EXPECT_EQ(cs.escapePressed, 0);
  platform.pushKeys({keys::F(3)});
  EditField(cs);
  EXPECT_EQ(cs.functionKeyPressed, 1);
  EXPECT_EQ(cs.functionKeys[3], 1);
}

TEST_F(FieldTest, UpperCaseOnlyTakesCapitals) {
  cs.upperCaseOnly = 1;
  platform.pushKeys({"a", "Z", "1", keys::Enter});
  EditField(cs);
  EXPECT_EQ(cs.fieldBuffer.substr(0, 3), "AZ1");
}

TEST_F(ConsoleTest, WaitKeyRecordsFunctionKeysAndWaitsOn) {
  platform.pushKeys({keys::F(3), keys::F(10), "q"});
  WaitKey(cs);
  EXPECT_EQ(cs.lastKey, "q");
  EXPECT_EQ(cs.functionKeys[3], 1);
  EXPECT_EQ(cs.functionKeys[10], 1);
  EXPECT_EQ(cs.functionKeyPressed, 1);
  EXPECT_EQ(cs.escapePressed, 0);
  platform.pushKeys({keys::Esc});
  WaitKey(cs);
  EXPECT_EQ(cs.escapePressed, -1);
  platform.pushKeys({keys::Home});
  WaitKey(cs);
  EXPECT_EQ(cs.lastKey, keys::Home);
  EXPECT_EQ(cs.keyCode, keys::kHome);
}

TEST_F(ConsoleTest, TrimFieldBlanksTrailingShadesOnly) {
  const char shade = static_cast<char>(176);
  cs.fieldBuffer = std::string("A") + shade + "C" + shade + shade + std::string(35, ' ');
  TrimField(cs);
  EXPECT_EQ(cs.fieldText, std::string("A") + shade + "C");
  EXPECT_EQ(cs.fieldLength, 3);
  EXPECT_EQ(cs.fieldBuffer.substr(3, 2), "  ");
  cs.fieldBuffer = std::string(40, ' ');
  TrimField(cs);
  EXPECT_EQ(cs.fieldText, "");
  EXPECT_EQ(cs.fieldLength, 0);
}

TEST_F(ConsoleTest, ReadLineEchoesAndTakesBackWithBackspace) {
  platform.screen().locate(21, 10);
  platform.pushKeys({"a", "b", keys::Backspace, "c", keys::Up, keys::Enter});
  EXPECT_EQ(ReadLine(cs), "ac");
  EXPECT_EQ(Text(21, 10, 3), "ac ");
}

}  // namespace
}  // namespace grx::testing
