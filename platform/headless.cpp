/*
 * Plays a scripted user: a queue of keys is filled first, then blocking reads, timed reads and
 * looks all draw on its front entry. That entry's flags decide whether a call gets the key, gets
 * nothing or throws, so the queue order must match the program's order of waits.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cctype>

namespace grx {

namespace {
std::string Lower(std::string s) {
  // std::tolower is undefined for negative values, which bytes above 127 give where char is
  // signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}
}  // namespace

void HeadlessPlatform::pushKeys(std::initializer_list<std::string> keys) {
  for (const auto& k : keys) pushKey(k);
}

void HeadlessPlatform::type(const std::string& text) {
  for (char c : text) pushKey(std::string(1, c));
}

std::string HeadlessPlatform::readKey() {
  // Runs before the checks below, so the observer also sees the screen at a read that then throws.
  if (onRead_) onRead_(*this);
  if (keys_.empty()) throw KeysExhausted();
  if (keys_.front().timePasses) throw std::logic_error("the script lets time pass at a wait without a time limit");
  std::string k = keys_.front().key;
  keys_.pop_front();
  return k;
}

std::optional<std::string> HeadlessPlatform::readKeyWithin(std::chrono::milliseconds limit) {
  timedWaits_.push_back(limit);
  if (!keys_.empty() && keys_.front().timePasses) {
    if (onRead_) onRead_(*this);
    keys_.pop_front();
    return std::nullopt;
  }
  return readKey();
}

std::optional<std::string> HeadlessPlatform::pollKey() {
  if (keys_.empty() || !keys_.front().typedAhead) return std::nullopt;
  // With looksBefore 2, two looks find nothing and the third gets the key; keyWaiting() counts
  // down the same number, while readKey() ignores it.
  if (keys_.front().looksBefore > 0) {
    --keys_.front().looksBefore;
    return std::nullopt;
  }
  std::string k = keys_.front().key;
  keys_.pop_front();
  return k;
}

bool HeadlessPlatform::keyWaiting() {
  if (keys_.empty() || !keys_.front().typedAhead) return false;
  if (keys_.front().looksBefore > 0) {
    --keys_.front().looksBefore;
    return false;
  }
  return true;
}

std::string HeadlessPlatform::setting(const std::string& name) const {
  auto it = settings_.find(name);
  return it == settings_.end() ? std::string{} : it->second;
}

void HeadlessPlatform::addProgram(const std::string& name) { programs_.insert(Lower(name)); }

std::string HeadlessPlatform::findProgram(const std::string& name) const {
  // After addProgram("LESS"), asking for "Less" gives "/headless/less".
  return programs_.count(Lower(name)) ? "/headless/" + Lower(name) : std::string{};
}

std::vector<std::string> HeadlessPlatform::dump() const {
  std::vector<std::string> rows;
  for (int r = 1; r <= ScreenBuffer::kRows; ++r) rows.push_back(row(r));
  return rows;
}

bool HeadlessPlatform::shows(const std::string& text) const {
  // Rows are searched one at a time, so text that wraps onto the next row is not found.
  for (int r = 1; r <= ScreenBuffer::kRows; ++r)
    if (row(r).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace grx
