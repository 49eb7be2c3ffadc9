#include "console_fixture.h"

namespace grx::testing {
namespace {

class FieldTest : public ConsoleTest {
 protected:
  // Edits a field at row 10, column 5 holding `buffer` (20 blanks unless
  // given), `field` setting the rest.
  FieldResult Edit(Field field = {}) {
    field.row = 10;
    field.column = 5;
    if (field.width == 1) field.width = 20;
    if (field.buffer.empty()) field.buffer = std::string(static_cast<std::size_t>(field.width), ' ');
    return EditField(cs, field);
  }
};

TEST_F(FieldTest, TypingPastTheEndReplacesTheLastCharacter) {
  platform.type("abcdefghijklmnopqrstuvwxy");  // 25 characters
  platform.pushKey(keys::Enter);
  const FieldResult result = Edit();
  EXPECT_EQ(result.buffer, "abcdefghijklmnopqrsy");
  EXPECT_EQ(result.end, FieldEnd::Enter);
  EXPECT_EQ(Text(10, 5, 20), "abcdefghijklmnopqrsy");
}

TEST_F(FieldTest, BackspaceMovesLeftWithoutErasingAndBeepsAtTheStart) {
  platform.pushKeys({keys::Backspace, "a", "b", keys::Backspace, "c", keys::Enter});
  const FieldResult result = Edit();
  EXPECT_EQ(platform.beeps(), 1);
  EXPECT_EQ(result.buffer.substr(0, 3), "ac ");
}

TEST_F(FieldTest, InsAndDelKeepTheBufferAtFieldWidth) {
  platform.pushKeys({keys::Right, keys::Ins, keys::Enter});
  FieldResult result = Edit(Field{.width = 4, .buffer = "abcd"});
  EXPECT_EQ(result.buffer, "a bc");
  platform.pushKeys({keys::Del, keys::Enter});
  result = Edit(Field{.width = 4, .buffer = result.buffer});
  EXPECT_EQ(result.buffer, " bc ");
  platform.pushKeys({keys::Right, keys::Right, keys::Right, keys::Ins, keys::Enter});
  result = Edit(Field{.width = 4, .buffer = "abcd"});
  EXPECT_EQ(result.buffer, "abc ") << "Ins in the last position only blanks it";
  EXPECT_EQ(Text(10, 5, 4), "abc ");
}

TEST_F(FieldTest, UpArrowEndsEditingOnlyWithExitOnArrows) {
  platform.pushKeys({keys::Up, "x", keys::Enter});
  FieldResult result = Edit();
  EXPECT_TRUE(result.up);
  EXPECT_EQ(result.end, FieldEnd::Enter);
  EXPECT_EQ(result.buffer[0], 'x') << "editing went on after Up";
  platform.pushKeys({keys::Up});
  result = Edit(Field{.exitOnArrows = true});
  EXPECT_TRUE(result.up);
  EXPECT_EQ(result.end, FieldEnd::Up);
  EXPECT_EQ(platform.keysLeft(), 0u);
  platform.pushKeys({keys::Down});
  result = Edit(Field{.exitOnArrows = true});
  EXPECT_TRUE(result.tab) << "Down counts as Tab";
  EXPECT_EQ(result.end, FieldEnd::Down);
}

TEST_F(FieldTest, EndingKeys) {
  platform.pushKeys({keys::Esc});
  EXPECT_TRUE(Edit().escape());
  platform.pushKeys({keys::Tab});
  FieldResult result = Edit();
  EXPECT_TRUE(result.tab);
  EXPECT_EQ(result.end, FieldEnd::Tab);
  EXPECT_FALSE(result.escape());
  platform.pushKeys({keys::F(3)});
  result = Edit();
  EXPECT_EQ(result.end, FieldEnd::FunctionKey);
  EXPECT_TRUE(result.functionKeys[3]);
  EXPECT_FALSE(result.functionKeys[4]);
}

TEST_F(FieldTest, UpperCaseOnlyTakesCapitals) {
  platform.pushKeys({"a", "Z", "1", keys::Enter});
  EXPECT_EQ(Edit(Field{.upperCaseOnly = true}).buffer.substr(0, 3), "AZ1");
}

TEST_F(FieldTest, EditingStartsAtTheGivenPositionAndSaysWhereItEnded) {
  platform.pushKeys({"x", keys::Right, keys::Enter});
  const FieldResult result = Edit(Field{.width = 4, .buffer = "abcd", .position = 2});
  EXPECT_EQ(result.buffer, "axcd");
  EXPECT_EQ(result.position, 4);
}

TEST_F(FieldTest, AFullFieldEndsTheEditingWhenAsked) {
  platform.pushKeys({"1", "2", "3"});
  const FieldResult result = Edit(Field{.width = 2, .endWhenFull = true});
  EXPECT_EQ(result.end, FieldEnd::Full);
  EXPECT_EQ(result.buffer, "12");
  EXPECT_EQ(result.position, 2);
  EXPECT_EQ(platform.keysLeft(), 1u) << "the third key is left for the next field";
}

TEST_F(FieldTest, AfterTheHelpTheCursorGoesWhereTheFieldSays) {
  platform.pushKeys({"a", keys::F(1), "x", keys::Esc});
  Edit();
  EXPECT_EQ(platform.screen().cursorRow(), 10);
  EXPECT_EQ(platform.screen().cursorColumn(), 6) << "back where it stood";
  platform.pushKeys({"a", keys::F(1), "x"});
  EXPECT_THROW(Edit(Field{.helpRow = 3, .helpColumn = 7}), KeysExhausted);
  EXPECT_EQ(platform.screen().cursorRow(), 3);
  EXPECT_EQ(platform.screen().cursorColumn(), 7);
}

TEST_F(ConsoleTest, WaitKeyRecordsFunctionKeysAndWaitsOn) {
  platform.pushKeys({keys::F(3), keys::F(10), "q"});
  Key key = WaitKey(cs);
  EXPECT_EQ(key.text, "q");
  EXPECT_TRUE(key.functionKeys[3]);
  EXPECT_TRUE(key.functionKeys[10]);
  EXPECT_FALSE(key.functionKeys[2]);
  EXPECT_FALSE(key.isEscape());
  EXPECT_TRUE(key.is('Q')) << "letters compare in either case";
  platform.pushKeys({keys::Esc});
  EXPECT_TRUE(WaitKey(cs).isEscape());
  platform.pushKeys({keys::Home});
  key = WaitKey(cs);
  EXPECT_EQ(key.text, keys::Home);
  EXPECT_EQ(key.scan(), keys::kHome);
  EXPECT_FALSE(key.functionKeys.any());
}

TEST_F(ConsoleTest, TrimFieldBlanksTrailingShadesOnly) {
  const char shade = static_cast<char>(176);
  std::string buffer = std::string("A") + shade + "C" + shade + shade + std::string(35, ' ');
  EXPECT_EQ(TrimField(buffer), std::string("A") + shade + "C");
  EXPECT_EQ(buffer.substr(3, 2), "  ");
  std::string blank(40, ' ');
  EXPECT_EQ(TrimField(blank), "");
}

TEST_F(ConsoleTest, ReadLineEchoesAndTakesBackWithBackspace) {
  platform.screen().locate(21, 10);
  platform.pushKeys({"a", "b", keys::Backspace, "c", keys::Up, keys::F(1), keys::Enter});
  EXPECT_EQ(ReadLine(cs), "ac");
  EXPECT_EQ(Text(21, 10, 3), "ac ");
  EXPECT_EQ(platform.row(24).find("Help file"), std::string::npos) << "no help while a line is typed";
}

}  // namespace
}  // namespace grx::testing
