// Quotations, erasure and absorption, in the order the language gives them: quotations and
// FAhO are found while scanning (so that quoted text is never split as the language), erasers
// then act on whole words, and gluing and attaching come last.
#include "parser/token_stream.h"

#include <algorithm>
#include <optional>

#include "parser/lexer.h"

namespace vin::parser {

namespace {

// A word as the erasers count it: a quoted ZOI text or LOhU body is one such word, though it
// shows as several parts. It is a token record, which attach() turns into the token in place.
using ErasableWord = Token;

ErasableWord erasable(WordClass cls, bool quoted, uint32_t firstPart, uint32_t partCount) {
  ErasableWord w{};
  w.cls = cls;
  w.quoted = quoted;
  w.reported = false;
  w.firstPart = firstPart;
  w.partCount = partCount;
  return w;
}

// A quoted text or LOhU body: each of its words becomes a token of its own.
bool expandsToItsParts(const ErasableWord& w) {
  return w.quoted && (w.cls == WordClass::Anything || w.cls == WordClass::AnyWord) &&
         w.partCount != 1;
}

bool isIndicatorClass(WordClass c) {
  return c == WordClass::UI || c == WordClass::CAI || c == WordClass::Y || c == WordClass::DAhO ||
         c == WordClass::FUhO || c == WordClass::FUhE;
}

// Words that ZEI and BU may not take hold of.
bool isSpecialForGlue(const ErasableWord& w) {
  return w.quoted || w.cls == WordClass::ZO || w.cls == WordClass::ZOI ||
         w.cls == WordClass::LOhU || w.cls == WordClass::LEhU || w.cls == WordClass::ZEI ||
         w.cls == WordClass::FAhO || w.cls == WordClass::BAhE;
}

class TokenReader {
 public:
  TokenReader(std::string text, int firstLine) : lexer_(store(&out_, std::move(text))) {
    out_.positions = LinePositions(firstLine);
  }

  TokenStream run() {
    scan();
    glue();
    attach();
    return std::move(out_);
  }

 private:
  bool nextWord(RawWord* w) {
    if (pushedBack_) {
      *w = *pushedBack_;
      pushedBack_.reset();
      return true;
    }
    return lexer_.next(w);
  }

  static WordStore* store(TokenStream* out, std::string text) {
    out->words.source = std::move(text);
    return &out->words;
  }

  Part makePart(const RawWord& w, WordClass cls) {
    if (w.textLength < kLongPart) return Part{w.textOffset, w.textLength, cls};
    out_.longParts.emplace_back(w.textOffset, w.textLength);
    return Part{w.textOffset, kLongPart, cls};
  }

  uint32_t addPart(const RawWord& w, WordClass cls) {
    scratch_.push_back(makePart(w, cls));
    return static_cast<uint32_t>(scratch_.size() - 1);
  }

  TextPosition where(const RawWord& w) const {
    return out_.positions.at(out_.words.source, w.sourceOffset);
  }

  void push(const RawWord& w, WordClass cls, bool quoted) {
    words_.push_back(erasable(cls, quoted, addPart(w, cls), 1));
  }

  void report(const RawWord& w, MessageCode code) {
    out_.diagnostics.push_back(
        Diagnostic{where(w), std::string(lexer_.textOf(w)), code, std::string()});
  }

  // A rejected word is reported; after zo (`keepsBad` false) it is quoted all the same, as the
  // one word that zo takes, so that only its spelling is wrong and not the sentence around it.
  void pushChecked(const RawWord& w, WordClass cls, bool quoted, bool keepsBad = true) {
    if (w.cls == WordClass::Bad) {
      report(w, w.problem);
      if (w.spotLength > 0) {
        out_.diagnostics.back().detail =
            "\"" + std::string(lexer_.textOf(w).substr(w.spotFrom, w.spotLength)) + "\"";
      }
      if (keepsBad) {
        push(w, WordClass::Bad, false);
      } else {
        push(w, cls, quoted);
      }
      words_.back().reported = true;
      return;
    }
    push(w, cls, quoted);
  }

  // A ZOI quotation after its ZOI word: delimiter, text, delimiter.
  void scanZoi() {
    RawWord d;
    if (!nextWord(&d)) return;
    pushChecked(d, WordClass::AnyWord, true);
    if (!d.endsChunk) {
      report(d, MessageCode::ZoiNoPause);
      return;
    }
    Lexer::ZoiText text;
    if (!lexer_.readZoiText(lexer_.textOf(d), &text)) {
      report(d, MessageCode::ZoiUnclosed);
      unclosedAtEnd_ = true;
      return;
    }
    ErasableWord body =
        erasable(WordClass::Anything, true, static_cast<uint32_t>(scratch_.size()), 0);
    for (const RawWord& p : text.pieces) {
      addPart(p, WordClass::Anything);
      ++body.partCount;
    }
    words_.push_back(body);
    push(text.closing, WordClass::AnyWord, true);
  }

  // A LOhU quotation: its body is one word for the erasers, each of its words a part.
  void scanLohu(const RawWord& lohu) {
    ErasableWord body =
        erasable(WordClass::AnyWord, true, static_cast<uint32_t>(scratch_.size()), 0);
    RawWord w;
    std::vector<ErasableWord> tail;
    bool closed = false;
    while (nextWord(&w)) {
      if (w.cls == WordClass::LEhU) {
        closed = true;
        break;
      }
      addPart(w, WordClass::AnyWord);
      ++body.partCount;
      if (w.cls == WordClass::ZO) {
        RawWord q;
        if (nextWord(&q)) {
          addPart(q, WordClass::AnyWord);
          ++body.partCount;
        }
      } else if (w.cls == WordClass::ZOI) {
        RawWord d;
        if (!nextWord(&d)) break;
        addPart(d, WordClass::AnyWord);
        ++body.partCount;
        Lexer::ZoiText text;
        if (d.endsChunk && lexer_.readZoiText(lexer_.textOf(d), &text)) {
          for (const RawWord& p : text.pieces) addPart(p, WordClass::AnyWord);
          addPart(text.closing, WordClass::AnyWord);
          body.partCount += static_cast<uint32_t>(text.pieces.size() + 1);
        }
      }
    }
    if (body.partCount > 0) words_.push_back(body);
    if (closed) {
      push(w, WordClass::LEhU, false);
    } else {
      report(lohu, MessageCode::LohuUnclosed);
      unclosedAtEnd_ = true;
    }
  }

  void scan() {
    RawWord w;
    while (nextWord(&w)) {
      switch (w.cls) {
        case WordClass::ZO: {
          push(w, WordClass::ZO, false);
          RawWord q;
          if (nextWord(&q)) pushChecked(q, WordClass::AnyWord, true, false);
          break;
        }
        case WordClass::ZOI:
          push(w, WordClass::ZOI, false);
          scanZoi();
          break;
        case WordClass::LOhU:
          push(w, WordClass::LOhU, false);
          scanLohu(w);
          break;
        case WordClass::FAhO: {
          out_.fahoPart = 0;
          fahoWord_ = w;
          RawWord rest;
          if (nextWord(&rest)) report(w, MessageCode::FahoRest);
          return;
        }
        case WordClass::SI:
          if (words_.empty()) {
            report(w, MessageCode::SiNothing);
          } else {
            eraseFrom(words_.size() - 1);
          }
          break;
        case WordClass::SA: {
          RawWord t;
          if (!nextWord(&t)) break;
          pushedBack_ = t;
          WordClass target = t.cls;
          size_t k = words_.size();
          while (k > 0 && words_[k - 1].cls != target) --k;
          eraseFrom(k == 0 ? 0 : k - 1);
          break;
        }
        case WordClass::SU:
          // Erasing the whole text is drastic enough to say so.
          if (!words_.empty()) report(w, MessageCode::SuErases);
          eraseFrom(0);
          break;
        default:
          pushChecked(w, w.cls, false);
          break;
      }
    }
  }

  // Erasure takes words from the end, and with them their parts, which are the last ones: so
  // the parts stay in the order of the words that remain, each word's parts together.
  void eraseFrom(size_t word) {
    if (word >= words_.size()) return;
    scratch_.resize(words_[word].firstPart);
    words_.resize(word);
  }

  // ZEI and BU join words into one.
  void glue() {
    // Gluing joins a word with the words after it, whose parts follow its own, so it works in
    // place: words_[0..kept) are the words after gluing.
    size_t kept = 0;
    for (size_t i = 0; i < words_.size(); ++i) {
      ErasableWord w = words_[i];
      bool canGlue = kept > 0 && !isSpecialForGlue(words_[kept - 1]);
      if (w.cls == WordClass::BU && !w.quoted) {
        if (!canGlue) {
          reportPart(w.firstPart, MessageCode::BuNothing);
          w.reported = true;
          words_[kept++] = w;
          continue;
        }
        ErasableWord& x = words_[kept - 1];
        x.partCount += 1;
        markGlued(x);
        x.cls = WordClass::BY;
        continue;
      }
      if (w.cls == WordClass::ZEI && !w.quoted) {
        bool ok = canGlue && i + 1 < words_.size() && !isSpecialForGlue(words_[i + 1]) &&
                  words_[i + 1].cls != WordClass::BU;
        if (!ok) {
          reportPart(w.firstPart, MessageCode::ZeiNothing);
          w.reported = true;
          words_[kept++] = w;
          continue;
        }
        ErasableWord& x = words_[kept - 1];
        const ErasableWord y = words_[++i];
        x.partCount += 1 + y.partCount;
        markGlued(x);
        x.cls = WordClass::BRIVLA;
        x.reported = x.reported || y.reported;
        continue;
      }
      words_[kept++] = w;
    }
    words_.resize(kept);
  }

  // BAhE attaches to the next word, the indicators to the word before; builds the final parts
  // and tokens.
  void attach() {
    out_.parts = std::move(scratch_);
    // The tokens are written over the words, front to back. A quoted body gives a token per
    // part, so the words first move up by the number of tokens those add, and no token is ever
    // written over a word not yet read. One more place is kept for the End token.
    size_t count = words_.size();
    size_t extra = 0;
    for (const ErasableWord& w : words_) {
      if (expandsToItsParts(w) && w.partCount > 1) extra += w.partCount - 1;
    }
    words_.resize(count + extra + 1);
    std::move_backward(words_.begin(), words_.begin() + static_cast<ptrdiff_t>(count),
                       words_.begin() + static_cast<ptrdiff_t>(count + extra));
    std::vector<Token>& tokens = words_;
    size_t kept = 0;
    int pendingBahe = -1;
    bool lastAttachable = false;  // the last token ended with an indicator (NAI may join it)
    for (size_t r = extra; r < count + extra; ++r) {
      const ErasableWord w = words_[r];
      uint32_t first = w.firstPart;
      bool reported = w.reported;
      if (w.cls == WordClass::BAhE && !w.quoted) {
        if (pendingBahe < 0) pendingBahe = static_cast<int>(first);
        continue;
      }
      bool indicator = !w.quoted && isIndicatorClass(w.cls);
      bool joinsNai = !w.quoted && w.cls == WordClass::NAI && lastAttachable;
      if ((indicator || joinsNai) && kept > 0) {
        // The token before takes this word's parts (and a BAhE's before it): they run on to the
        // first part of the next token.
        pendingBahe = -1;
        lastAttachable = true;
        continue;
      }
      if (expandsToItsParts(w)) {
        for (uint32_t k = 0; k < w.partCount; ++k) {
          Token t{};
          t.cls = out_.parts[first + k].cls;
          t.firstPart = first + k;
          t.mainPart = first + k;
          tokens[kept++] = t;
        }
        pendingBahe = -1;
        lastAttachable = false;
        continue;
      }
      if (w.cls == WordClass::Unknown && !w.quoted && !reported) {
        // Shaped like a structure word, but none of the language's: said here, where the
        // erasers and ZEI and BU have had their say, and not again by the grammar.
        reportPart(first, MessageCode::UnknownCmavo, &out_.parts);
        reported = true;
      }
      Token t{};
      t.cls = w.cls;
      t.firstPart = pendingBahe >= 0 ? static_cast<uint32_t>(pendingBahe) : first;
      t.mainPart = first;
      t.reported = reported;
      tokens[kept++] = t;
      pendingBahe = -1;
      lastAttachable = indicator;
    }
    if (pendingBahe >= 0) {
      const Part& p = out_.parts[static_cast<size_t>(pendingBahe)];
      out_.diagnostics.push_back(
          Diagnostic{out_.whereOf(p), std::string(out_.textOf(p)), MessageCode::BaheAtEnd, {}});
      // With a token before, it takes the BAhE's parts: they run on to the End token.
      if (kept == 0) {
        Token t{};
        t.cls = WordClass::BAhE;
        t.reported = true;
        t.firstPart = static_cast<uint32_t>(pendingBahe);
        t.mainPart = static_cast<uint32_t>(pendingBahe);
        tokens[kept++] = t;
      }
    }
    // The End token begins where the tokens' parts end, before the fa'o, which is no token's.
    Token end{};
    end.cls = WordClass::End;
    end.reported = unclosedAtEnd_;
    end.firstPart = static_cast<uint32_t>(out_.parts.size());
    end.mainPart = end.firstPart;
    if (out_.fahoPart >= 0) {
      out_.fahoPart = static_cast<int>(out_.parts.size());
      out_.parts.push_back(makePart(fahoWord_, WordClass::FAhO));
    }
    out_.endOfText = out_.positions.at(out_.words.source, lexer_.endOffset());
    tokens[kept++] = end;
    tokens.resize(kept);
    out_.tokens = std::move(words_);
  }

  void markGlued(ErasableWord& x) {
    // The words a ZEI or BU takes hold of show as quoted words inside the glued token.
    for (uint32_t k = 0; k < x.partCount; ++k) {
      Part& p = scratch_[x.firstPart + k];
      if (p.cls != WordClass::BU && p.cls != WordClass::ZEI) p.cls = WordClass::AnyWord;
    }
  }

  void reportPart(uint32_t part, MessageCode code, const std::vector<Part>* parts = nullptr) {
    const Part& p = (parts != nullptr ? *parts : scratch_)[part];
    out_.diagnostics.push_back(
        Diagnostic{out_.whereOf(p), std::string(out_.textOf(p)), code, std::string()});
  }

  TokenStream out_;
  Lexer lexer_;
  std::optional<RawWord> pushedBack_;
  std::vector<Part> scratch_;
  std::vector<ErasableWord> words_;
  RawWord fahoWord_;
  bool unclosedAtEnd_ = false;
};

}  // namespace

uint32_t TokenStream::longLength(const Part& p) const {
  for (const auto& [offset, length] : longParts) {
    if (offset == p.textOffset) return length;
  }
  return 0;
}

TokenStream readTokens(std::string text, int firstLine) {
  return TokenReader(std::move(text), firstLine).run();
}

}  // namespace vin::parser
