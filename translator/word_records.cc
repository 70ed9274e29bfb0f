// Records are numbered from 1 in the order they are written, which is the text's order: a held
// queue is released in order, and every word that is not a boundary gets exactly one record,
// so the number a merged word points at is known before its record is written.
#include "translator/word_records.h"

#include <array>

#include "lexdata/decomposition.h"
#include "lexdata/dictionary.h"
#include "translator/class_lookup.h"

namespace vin {
namespace {

bool IsUnknown(const WordEntry& word, WordClass wordClass) {
  // A borrowed predicate is glossed by the root its front is a combining form of, when it has
  // one ("food: spageti"); without one its translation is the word as it stands.
  if (wordClass == WordClass::kLehavla) {
    return word.row[kTranslationRow].view() == word.row[kWordRow].view();
  }
  if (wordClass != WordClass::kCmavo && wordClass != WordClass::kGismu &&
      wordClass != WordClass::kLujvo) {
    return false;
  }
  std::string_view translation = word.row[kTranslationRow].view();
  return translation.find(kNotFound) != std::string_view::npos ||
         translation.find(kUnknownForm) != std::string_view::npos;
}

bool WriteRecord(TranslatorState& state, const WordNote& note, std::string_view translation,
                 std::string_view label, int run) {
  if (!flushRecords(state)) return false;
  int number = ++state.recordCount;
  std::string& line = state.pendingRecord;
  line = std::to_string(number);
  line += '\t';
  line += escapeRecordField(note.token.view());
  line += '\t';
  state.pendingTranslationAt = line.size();
  line += escapeRecordField(translation);
  for (std::string_view field : {label, wordClassName(note.wordClass)}) {
    line += '\t';
    line += escapeRecordField(field);
  }
  line += note.restored ? "\t1" : "\t0";
  line += note.unknown ? "\t1\t" : "\t0\t";
  line += std::to_string(run > 0 ? run : number);
  line += '\n';
  return true;
}

}  // namespace

std::string escapeRecordField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\n':
        out += "\\n";
        break;
      default:
        out += c;
    }
  }
  return out;
}

void lowerRecordedCapital(TranslatorState& state) {
  std::string& line = state.pendingRecord;
  if (line.empty() || state.pendingTranslationAt >= line.size()) return;
  if (state.capitalRecord != state.recordCount) return;
  char& c = line[state.pendingTranslationAt];
  if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

bool flushRecords(TranslatorState& state) {
  if (state.pendingRecord.empty()) return true;
  bool written = state.records.write(state.pendingRecord);
  state.pendingRecord.clear();
  return written;
}

void noteWord(TranslatorState& state, std::string_view token, WordClass classified) {
  WordNote& note = state.note;
  note.token = token;
  // The elided rule hides a restored terminator's class; without it (-e) the word keeps it.
  note.wordClass = state.wordClass == WordClass::kElided ? classified : state.wordClass;
  note.restored = state.wordClass == WordClass::kElided ||
                  (note.wordClass != WordClass::kQuoted && note.wordClass != WordClass::kPrep &&
                   isElidedTerminator(token));
  note.unknown = IsUnknown(state.word, note.wordClass);
  note.mergedInto = -1;
}

bool recordWord(TranslatorState& state) {
  if (state.note.wordClass == WordClass::kBoundary) return true;
  return WriteRecord(state, state.note, state.word.row[kTranslationRow].view(),
                     state.word.row[kLabelRow].view(), 0);
}

bool recordHeld(TranslatorState& state, int index) {
  const WordNote& note = state.heldNotes[index];
  if (note.wordClass == WordClass::kBoundary) return true;
  const WordEntry& entry = state.heldWords[index];
  if (entry.row[kLabelRow].view() != kDeadLabel) {
    return WriteRecord(state, note, entry.row[kTranslationRow].view(), entry.row[kLabelRow].view(),
                       0);
  }
  // The entry that took this one in, followed as far as it was merged on; the records between
  // are counted to find its number.
  int live = index;
  for (int steps = 0; steps < kHeldCapacity && state.heldNotes[live].mergedInto > live; ++steps) {
    live = state.heldNotes[live].mergedInto;
  }
  int run = state.recordCount + 1;
  for (int i = index + 1; i <= live; ++i) {
    if (state.heldNotes[i].wordClass != WordClass::kBoundary) ++run;
  }
  return WriteRecord(state, note, {}, {}, live == index ? 0 : run);
}

}  // namespace vin
