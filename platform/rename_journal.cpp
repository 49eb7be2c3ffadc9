#include "platform/rename_journal.h"

#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/error.h"
#include "platform/files.h"

namespace grx::files {

namespace {

constexpr char kJournalMagic[] = "grx-renames";

bool IsPlainName(const std::string& name) { return !name.empty() && name.find('/') == std::string::npos; }

// The pairs the journal names, or GrxError 13.
std::vector<std::pair<std::string, std::string>> ReadJournal(const std::string& journal) {
  TextReader reader(journal);
  const auto refuse = [&reader](const std::string& why) {
    throw GrxError(err::kTypeMismatch, 0,
                   reader.name() + " " + why + "; it is no journal of renames of this system: remove it");
  };
  if (reader.atEnd() || reader.readLine() != kJournalMagic) refuse("does not begin as one");
  std::vector<std::pair<std::string, std::string>> renames;
  while (!reader.atEnd()) {
    const std::string line = reader.readLine();
    const auto tab = line.find('\t');
    const std::string from = line.substr(0, tab);
    const std::string to = tab == std::string::npos ? std::string() : line.substr(tab + 1);
    if (!IsPlainName(from) || !IsPlainName(to)) refuse("has a line " + std::to_string(reader.lastLine()) + " that is no rename");
    renames.emplace_back(from, to);
  }
  return renames;
}

// The rename of one pair, unless it was made already (by this program
// before it was killed, or by another that settled the journal first).
void RenameIfThere(const std::string& from, const std::string& to) {
  if (!Exists(from)) return;
  try {
    Rename(from, to);
  } catch (const GrxError& e) {
    if (e.number() != err::kFileNotFound || Exists(from)) throw;
  }
}

// A journal that comes back after a power cut only names renames already
// made: the end of it need not wait for the disk.
void Finish(const std::string& journal, const std::vector<std::pair<std::string, std::string>>& renames) {
  for (const auto& [from, to] : renames) RenameIfThere(from, to);
  if (::unlink(journal.c_str()) != 0 && errno != ENOENT) ThrowSystemError(errno, journal);
}

}  // namespace

void RenameTogether(const std::string& journal, const std::vector<std::pair<std::string, std::string>>& renames) {
  TextWriter writer(journal, TextWriter::Mode::Replace);
  writer.writeLine(kJournalMagic);
  for (const auto& [from, to] : renames) {
    if (!IsPlainName(from) || !IsPlainName(to)) throw std::invalid_argument("a rename together within one folder");
    writer.writeLine(from + "\t" + to);
  }
  writer.commit();
  Finish(writer.name(), renames);
}

void SettleRenames(const std::string& journal) {
  if (!Exists(journal)) return;
  const std::string name = Resolve(journal);
  Finish(name, ReadJournal(name));
}

}  // namespace grx::files
