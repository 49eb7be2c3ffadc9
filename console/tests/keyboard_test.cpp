/*
 * Tests field editing, single key reads, waits with a time limit and line input, driven by scripts
 * of keys. A test pushes the keys, calls the function, then checks the result and, where it
 * matters, the screen, the beeps or the keys left unread. A key that ends a call has to be in the
 * script, as a read past its end throws KeysExhausted. Field positions count from 1.
 */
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
    // Width 1 stands for not given, so a field of one column cannot be tested through this helper.
    if (field.width == 1) field.width = 20;
    if (field.buffer.empty()) field.buffer = std::string(static_cast<std::size_t>(field.width), ' ');
    return EditField(cs, field);
  }
};

TEST_F(FieldTest, TypingPastTheEndReplacesTheLastCharacter) {
  // The first 20 letters fill the field up to t; u to y then each replace the last position, which
  // leaves a to s and y.
  platform.type("abcdefghijklmnopqrstuvwxy");  // 25 characters
  platform.pushKey(keys::Enter);
  const FieldResult result = Edit();
  EXPECT_EQ(result.buffer, "abcdefghijklmnopqrsy");
  EXPECT_EQ(result.end, FieldEnd::Enter);
  EXPECT_EQ(Text(10, 5, 20), "abcdefghijklmnopqrsy");
}

TEST_F(FieldTest, BackspaceErasesTheCharacterBeforeTheCursor) {
  struct Case {
    const char* what;
    Field field;
    std::vector<std::string> keys;
    std::string buffer;
    int beeps;
  };
  // Position 4 of a 4-wide field has two meanings. After typing D the cursor waits behind it, so
  // Backspace takes D itself; after moving there it stands on d, so Backspace takes c and then b,
  // leaving "ad  ". From position 3 it takes b and the rest closes up to "acd ".
  const std::vector<Case> cases = {
      {"at the start it beeps", Field{}, {keys::Backspace, "a", "b", keys::Backspace, "c"}, "ac", 1},
      {"after typing", Field{}, {"A", "B", "C", "D", keys::Backspace, keys::Backspace, "X"}, "ABX", 0},
      {"after the last position typed", Field{.width = 4}, {"A", "B", "C", "D", keys::Backspace}, "ABC ", 0},
      {"and typing goes on there", Field{.width = 4}, {"A", "B", "C", "D", keys::Backspace, "X"}, "ABCX", 0},
      {"inside a text the rest moves left", Field{.width = 4, .buffer = "abcd", .position = 3},
       {keys::Backspace}, "acd ", 0},
      {"after moving, on the last position", Field{.width = 4, .buffer = "abcd", .position = 4},
       {keys::Backspace, keys::Backspace}, "ad  ", 0},
  };
  for (const Case& c : cases) {
    // A new platform gives each case an empty script, a blank screen and no beeps; it is assigned
    // in place because `cs` was built on this object.
    platform = HeadlessPlatform();
    for (const std::string& k : c.keys) platform.pushKey(k);
    platform.pushKey(keys::Enter);
    const FieldResult result = Edit(c.field);
    EXPECT_EQ(result.buffer.substr(0, c.buffer.size()), c.buffer) << c.what;
    EXPECT_EQ(Text(10, 5, static_cast<int>(c.buffer.size())), c.buffer) << c.what << ": the screen shows it";
    EXPECT_EQ(platform.beeps(), c.beeps) << c.what;
  }
}

TEST_F(FieldTest, ANumberFieldReadsWhatIsTyped) {
  struct Case {
    const char* what;
    Field field;
    std::vector<std::string> keys;
    std::string buffer;
  };
  // The first character typed replaces the whole text, so "14" and 3 give "3 ". Moving first
  // switches to editing in place: Right goes to the 0 of " 0", and 2 replaces it to give " 2".
  const std::vector<Case> cases = {
      {"a digit replaces the shown number", Field{.width = 2, .buffer = " 0"}, {"2", keys::Enter}, "2 "},
      {"two digits", Field{.width = 2, .buffer = " 0"}, {"1", "5", keys::Enter}, "15"},
      {"left with Tab", Field{.width = 2, .buffer = "14"}, {"3", keys::Tab}, "3 "},
      {"left with an arrow", Field{.width = 2, .buffer = "14", .exitOnArrows = true}, {"3", keys::Down}, "3 "},
      {"a refused answer is typed over", Field{.width = 3, .buffer = "99 "}, {"8", keys::Enter}, "8  "},
      {"after moving the text is edited in place", Field{.width = 2, .buffer = " 0"},
       {keys::Right, "2", keys::Enter}, " 2"},
      {"Esc keeps the text", Field{.width = 2, .buffer = "14"}, {keys::Esc}, "14"},
  };
  for (const Case& c : cases) {
    platform = HeadlessPlatform();
    for (const std::string& k : c.keys) platform.pushKey(k);
    Field field = c.field;
    field.number = true;
    const FieldResult result = Edit(field);
    EXPECT_EQ(result.buffer, c.buffer) << c.what;
    if (!result.escape()) {
      EXPECT_EQ(Text(10, 5, field.width), c.buffer) << c.what << ": the screen shows it";
    }
  }
}

TEST_F(FieldTest, InsAndDelKeepTheBufferAtFieldWidth) {
  // Ins at b pushes the text right and d drops off the end: "a bc". Del at the first position then
  // closes up to " bc " with a blank added at the end.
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
  // Without exitOnArrows, Up is only remembered in `up`, and x and Enter still go to the same
  // field.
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
  // `end` still tells Down from Tab, although `tab` is set for both.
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
  // x replaces b at position 2 and moves on to 3, Right goes to 4, where Enter ends.
  platform.pushKeys({"x", keys::Right, keys::Enter});
  const FieldResult result = Edit(Field{.width = 4, .buffer = "abcd", .position = 2});
  EXPECT_EQ(result.buffer, "axcd");
  EXPECT_EQ(result.position, 4);
}

TEST_F(FieldTest, AFullFieldEndsTheEditingWhenAsked) {
  // The second character fills the field and ends it at once, with no Enter; the position stays 2,
  // on the last column.
  platform.pushKeys({"1", "2", "3"});
  const FieldResult result = Edit(Field{.width = 2, .endWhenFull = true});
  EXPECT_EQ(result.end, FieldEnd::Full);
  EXPECT_EQ(result.buffer, "12");
  EXPECT_EQ(result.position, 2);
  EXPECT_EQ(platform.keysLeft(), 1u) << "the third key is left for the next field";
}

TEST_F(FieldTest, AfterTheHelpTheCursorGoesWhereTheFieldSays) {
  // a moves the cursor to column 6, x closes the help and Esc ends the field.
  platform.pushKeys({"a", keys::F(1), "x", keys::Esc});
  Edit();
  EXPECT_EQ(platform.screen().cursorRow(), 10);
  EXPECT_EQ(platform.screen().cursorColumn(), 6) << "back where it stood";
  // No key follows the x, so the script runs out while the cursor stands where the field put it
  // after the help.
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

TEST_F(ConsoleTest, AWaitWithATimeLimitEndsWithAKeyOrWithNone) {
  using std::chrono::milliseconds;
  const KeyRules rules;
  platform.pushKeys({"x"});
  EXPECT_EQ(ReadKeyWithin(cs, rules, milliseconds(3000)).text, "x");
  platform.pushTimePasses();
  Key key = ReadKeyWithin(cs, rules, milliseconds(1500));
  EXPECT_TRUE(key.none());
  EXPECT_FALSE(key.is('x'));
  EXPECT_FALSE(key.isEscape());
  // A function key is recorded and the wait goes on, its time afresh.
  platform.pushKeys({keys::F(4)});
  platform.pushTimePasses();
  key = ReadKeyWithin(cs, rules, milliseconds(2000));
  EXPECT_TRUE(key.none());
  EXPECT_TRUE(key.functionKeys[4]) << "kept though no key ended the wait";
  // One entry for each wait begun: F4 ends the first 2000 ms wait and a second full one follows,
  // so 2000 stands twice.
  EXPECT_EQ(platform.timedWaits(), (std::vector<milliseconds>{milliseconds(3000), milliseconds(1500),
                                                              milliseconds(2000), milliseconds(2000)}));
  platform.pushTimePasses();
  EXPECT_THROW(WaitKey(cs), std::logic_error) << "a script's passing time meets no limit";
}

TEST_F(ConsoleTest, TrimFieldBlanksTrailingShadesOnly) {
  const char shade = static_cast<char>(176);
  // The shade between A and C stays, being inside the text; the two after C become blanks in the
  // buffer itself, at positions 3 and 4 from 0.
  std::string buffer = std::string("A") + shade + "C" + shade + shade + std::string(35, ' ');
  EXPECT_EQ(TrimField(buffer), std::string("A") + shade + "C");
  EXPECT_EQ(buffer.substr(3, 2), "  ");
  std::string blank(40, ' ');
  EXPECT_EQ(TrimField(blank), "");
}

TEST_F(ConsoleTest, ReadLineEchoesAndTakesBackWithBackspace) {
  platform.screen().locate(21, 10);
  // Backspace takes b back and c lands in its column; Up and F1 add nothing, and Enter ends the
  // line as "ac".
  platform.pushKeys({"a", "b", keys::Backspace, "c", keys::Up, keys::F(1), keys::Enter});
  EXPECT_EQ(ReadLine(cs), "ac");
  EXPECT_EQ(Text(21, 10, 3), "ac ");
  EXPECT_EQ(platform.row(24).find("Help file"), std::string::npos) << "no help while a line is typed";
}

}  // namespace
}  // namespace grx::testing
