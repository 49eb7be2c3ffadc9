// HeadlessPlatform: the platform for tests.  Keys come from a script; when
// the script runs out the next read throws KeysExhausted, so a test always
// ends clearly.  Beeps are counted, settings are a map, and the programs
// that may be started are the ones the test says exist.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace grx {

struct KeysExhausted : std::runtime_error {
  KeysExhausted() : std::runtime_error("the key script ran out") {}
};

class HeadlessPlatform : public Platform {
 public:
  HeadlessPlatform() = default;

  // Queues keys: each string is one key ("y", keys::F(1), keys::Enter, ...).
  void pushKeys(std::initializer_list<std::string> keys);
  void pushKey(const std::string& key) { keys_.push_back({key, false, 0, false}); }
  // Queues the end of a wait with a time limit: the next such wait ends
  // with no key, as if the time had passed.  A wait without a limit that
  // meets it fails the test (std::logic_error).
  void pushTimePasses() { keys_.push_back({"", false, 0, true}); }
  // Queues every character of `text` as one key each.
  void type(const std::string& text);
  std::size_t keysLeft() const { return keys_.size(); }
  // A key typed ahead: a look for a key without waiting finds it once
  // `looksBefore` looks have found nothing.  Ordinary keys are pressed only
  // when the program waits, so a look finds none while one of those is next.
  void pushTypedAhead(const std::string& key, int looksBefore = 0) { keys_.push_back({key, true, looksBefore, false}); }
  // Called before each key is handed to the program, with the screen as the
  // user would see it then; lets a test look at a screen that waits.
  void setOnRead(std::function<void(const HeadlessPlatform&)> observer) { onRead_ = std::move(observer); }

  std::string readKey() override;
  std::optional<std::string> readKeyWithin(std::chrono::milliseconds limit) override;
  // The limits of the waits with a time limit so far, in order.
  const std::vector<std::chrono::milliseconds>& timedWaits() const { return timedWaits_; }
  std::optional<std::string> pollKey() override;
  // A look for a key, as pollKey() is, that leaves the key in its place.
  bool keyWaiting() override;
  void beep() override { ++beeps_; }
  void tone(int, int) override { ++tones_; }
  void pause(int) override {}
  std::string setting(const std::string& name) const override;
  std::string findProgram(const std::string& name) const override;

  void setSetting(const std::string& name, const std::string& value) { settings_[name] = value; }
  void addProgram(const std::string& name);

  int beeps() const { return beeps_; }
  int tones() const { return tones_; }

  // The screen as 25 lines of text (code page 437 bytes; trailing blanks kept).
  std::vector<std::string> dump() const;
  std::string row(int r) const { return screen().rowText(r); }
  // True when `text` stands anywhere on the screen.
  bool shows(const std::string& text) const;

 private:
  struct ScriptKey {
    std::string key;
    bool typedAhead;
    int looksBefore;
    bool timePasses;
  };
  std::deque<ScriptKey> keys_;
  std::function<void(const HeadlessPlatform&)> onRead_;
  std::vector<std::chrono::milliseconds> timedWaits_;
  int beeps_ = 0;
  int tones_ = 0;
  std::map<std::string, std::string> settings_;
  std::set<std::string> programs_;  // lower case
};

}  // namespace grx
