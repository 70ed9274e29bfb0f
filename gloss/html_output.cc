// Boxes are inline flex boxes that wrap, so a long sentence flows over as many lines as the
// window needs and a short one stays on one line; the colours repeat after six depths. In the
// reading layout only the groups a reader looks for are boxes, a deeper one marked by a thin rule
// at its left instead of a frame, and no word, badge or message is wider than a narrow window.
#include "gloss/html_output.h"

#include <atomic>
#include <cstdio>

#include "gloss/define_command.h"

namespace vin::gloss {
namespace {

// The style sheet has one background rule for each of these colours, .d0 to .d5, so the two must
// change together. A box at depth 7 takes d1, since 7 % 6 is 1.
constexpr int kDepthColours = 6;

// The class names are the ones Writer and writeSentence() put out. Order matters in the reading
// rules: ".reading .group" outranks the one-class .d0 to .d5 and removes their backgrounds, while
// ".reading .top" has the same weight as ".reading .group" and wins by coming later. The text goes
// into the style element unescaped.
constexpr const char kStyle[] = R"(
body{font-family:system-ui,sans-serif;margin:1.5em;color:#1d1d1f;background:#fff;line-height:1.3}
h1{font-size:1.3em;margin:0 0 .4em}
.legend{font-size:.85em;color:#444;margin:.3em 0 1em}
.legend .word{border:1px dashed #bbb}
.sentence{border:1px solid #ccc;border-radius:8px;padding:.6em;margin:0 0 1em}
.source{margin:0 0 .5em;font-style:italic;color:#333}
.unparsed{border:2px solid #c0392b;background:#fff6f5}
.status{color:#a4281b;font-weight:600;margin:0 0 .5em}
.tree{display:flex;flex-wrap:wrap;align-items:flex-start;gap:.3em}
.group{display:inline-flex;flex-wrap:wrap;align-items:flex-start;gap:.25em;border:1px solid #889;
border-radius:6px;padding:.25em .35em;max-width:100%;box-sizing:border-box}
.d0{background:#eef4ff}.d1{background:#fdf3e4}.d2{background:#eaf7ee}.d3{background:#f6eefb}
.d4{background:#fffbe0}.d5{background:#e9f7f8}
.badge{flex-basis:100%;font-size:.75em;font-weight:600;color:#fff;background:#35608f;
border-radius:4px;padding:.05em .4em;align-self:flex-start;width:max-content;max-width:100%}
.arg{display:inline-flex;flex-direction:column;align-items:flex-start;gap:.15em}
.word{display:inline-flex;flex-direction:column;padding:.1em .25em;border-radius:4px;min-width:1.5em}
.form{font-weight:700}
.gloss{color:#222}
.joined{color:#888}
.label{font-family:ui-monospace,monospace;font-size:.75em;color:#666}
.restored{opacity:.45;font-style:italic}
.skipped{outline:2px dashed #b9770e;background:#fdf2dc}
.skipped .form{text-decoration:underline wavy #b9770e}
.error{outline:2px solid #c0392b;background:#ffe3df}
.skipped.error{outline-style:dashed}
.mark{color:#c0392b;font-weight:700}
.unknown .gloss{text-decoration:underline dotted #c0392b}
.messages{margin:.5em 0 0;padding-left:1.2em;color:#a4281b;font-size:.9em}
.note{color:#555}
.problem{color:#a4281b}
.reading .sentence{border:0;border-radius:0;padding:0;margin:0 0 .5em}
.reading .unparsed{border-left:3px solid #c0392b;padding-left:.4em}
.reading .tree{gap:.1em .25em}
.reading .group{border:0;border-left:2px solid #8a94a6;border-radius:0;padding:0 0 0 .25em;
gap:.1em .25em;background:none}
.reading .top{border:1px solid #b8c2d3;border-radius:5px;padding:0 .25em;background:#f3f6fb}
.reading .badge{flex-basis:auto;font-size:.7em;padding:0 .3em;margin-top:.15em;min-width:0}
.reading .arg{flex-direction:row;flex-wrap:wrap;gap:.2em;max-width:100%}
.reading .word{padding:0 .1em;min-width:0}
.reading .form,.reading .gloss,.reading .badge,.messages,.source{overflow-wrap:anywhere}
.reading .gloss{font-size:.85em}
.reading .label{font-size:.65em}
.reading .status,.reading .messages{margin:.2em 0;font-size:.85em}
)";

// Line ends stay line ends in the tooltip, written so that no raw one stands in the tag.
std::string escapeTitle(std::string_view text) {
  // Escaping comes first: done after the replacement, it would turn the & of "&#10;" into "&amp;"
  // and the tooltip would show the code instead of a line end.
  std::string escaped = escapeHtml(text);
  if (escaped.find('\n') == std::string::npos) return escaped;
  std::string out;
  for (char c : escaped) {
    if (c == '\n') {
      out += "&#10;";
    } else {
      out += c;
    }
  }
  return out;
}

// Sentences count from 0 here and from 1 in the id: input 2, sentence 0 gives "s2-1", and its word
// 5 then becomes "s2-1-w5" in Writer.
std::string sentenceId(int input, size_t sentence) {
  return "s" + std::to_string(input) + "-" + std::to_string(sentence + 1);
}

// The words of a sentence, words[w - base] being word w, and the messages of its text.
struct Sentence {
  // The references and the view are borrowed, so what they refer to must outlive this struct.
  // word() does no range check: with base 40, word 42 is words[2], and a number below 40 has no
  // element.
  const std::vector<GlossWord>& words;
  int base;
  const std::vector<ParseMessage>& messages;
  std::string_view file;
  const GlossWord& word(int w) const { return words[static_cast<size_t>(w - base)]; }
};

// Builds the HTML of one sentence in `out` by walking its node tree: node() draws groups and
// recurses, word() draws the leaves, and both call badge() for a node with a place. message()
// links to the ids word() wrote, so the two must form them alike.
struct Writer {
  const Sentence& input;
  const HtmlSettings& settings;
  std::string id;  // of the sentence, for the links from its messages to their words
  bool reading = false;
  std::string out;

  void badge(const GlossNode& node) {
    out += "<span class=\"badge\"";
    if (settings.definitions != nullptr) {
      std::string line = placeLineText(*settings.definitions, node.place);
      if (!line.empty()) out += " title=\"" + escapeTitle(line) + "\"";
    }
    out += ">" + escapeHtml(node.place);
    if (!node.placeRendering.empty()) out += " " + escapeHtml(node.placeRendering);
    out += "</span>";
  }

  // The early returns must agree with the tests in visible(), by which node() counts what will be
  // drawn; if they differed, a group could come out as an empty box.
  void word(const GlossNode& node) {
    const GlossWord& w = input.word(node.word);
    if (w.restored && !settings.showTerminators) return;
    if (w.form.empty()) return;
    // A word that fills a place shares an outer span with its badge; the same test at the end of
    // the method closes that span.
    if (!node.place.empty()) {
      out += "<span class=\"arg\">";
      badge(node);
    }
    // The classes add up: a word both skipped and in error gets a red outline from .error, made
    // dashed by ".skipped.error".
    std::string classes = "word";
    if (w.restored) classes += " restored";
    if (w.skipped) classes += " skipped";
    if (!w.messages.empty()) classes += " error";
    if (w.unknown) classes += " unknown";
    out += "<span class=\"" + classes + "\" id=\"" + id + "-w" + std::to_string(node.word) + "\"";
    // The message first: it is what the reader came to the word for.
    std::string title;
    // w.messages holds indexes into input.messages, and the tooltip takes the first of them.
    if (!w.messages.empty()) title = input.messages[w.messages[0]].text + "\n";
    if (w.unknown) title += "not in the dictionaries\n";
    if (w.skipped && w.messages.empty()) title += "left out of the parse: glossed on its own\n";
    if (settings.definitions != nullptr && !w.restored) {
      title += defineText(*settings.definitions, w.form);
    }
    while (!title.empty() && title.back() == '\n') title.pop_back();
    if (!title.empty()) out += " title=\"" + escapeTitle(title) + "\"";
    // The form span stays open so that the warning mark falls inside it; both branches below begin
    // by closing it.
    out += "><span class=\"form\">" + escapeHtml(w.form);
    if (!w.messages.empty()) out += " <span class=\"mark\">&#9888;</span>";
    if (w.joinedTo >= 0) {
      // Its translation stands under the word it was translated with.
      out += "</span><span class=\"gloss joined\" title=\"translated together with " +
             escapeHtml(w.joinedForm) + "\">&#8230;</span><span class=\"label\"></span></span>";
    } else {
      out += "</span><span class=\"gloss\">" + escapeHtml(w.translation) +
             "</span><span class=\"label\">" + escapeHtml(w.label) + "</span></span>";
    }
    if (!node.place.empty()) out += "</span>";
  }

  // Tells whether node() would put anything out for n. A group is searched downwards until one
  // shown word turns up, so a group with no children, or with hidden words alone, is not visible.
  bool visible(const GlossNode& n) const {
    if (!n.group) {
      const GlossWord& w = input.word(n.word);
      return !w.form.empty() && (!w.restored || settings.showTerminators);
    }
    for (const GlossNode& child : n.children) {
      if (visible(child)) return true;
    }
    return false;
  }

  // `depth` counts the boxes drawn around n, not the levels of the tree: a group that draws no box
  // hands its own depth on. In the reading layout a group whose parents all dissolved is therefore
  // still at depth 0 and gets the "top" frame.
  void node(const GlossNode& n, int depth) {
    if (!n.group) return word(n);
    // With the terminators hidden, a group can be left holding one part: a box around a box
    // would show a grouping the reader cannot see a reason for.
    const GlossNode* only = nullptr;
    int shown = 0;
    for (const GlossNode& child : n.children) {
      if (visible(child)) {
        only = &child;
        ++shown;
      }
    }
    if (shown == 0) return;
    // A group of one word and one hidden terminator at depth 2 becomes the bare word at depth 2. A
    // group with a place keeps its box even around a single part, because its badge would be lost
    // otherwise.
    if (shown == 1 && n.place.empty()) return node(*only, depth);
    // The children join the enclosing box as if they were its own. Hidden ones can be passed along
    // too, as node() and word() put nothing out for them.
    if (reading && n.place.empty() && !readerNeeds(n)) {
      for (const GlossNode& child : n.children) node(child, depth);
      return;
    }
    std::string classes = "group d" + std::to_string(depth % kDepthColours);
    if (reading && depth == 0) classes += " top";
    out += "<span class=\"" + classes + "\" title=\"" + escapeHtml(n.kind) + "\">";
    if (!n.place.empty()) badge(n);
    for (const GlossNode& child : n.children) node(child, depth + 1);
    out += "</span>";
  }

  // The first two tests guard the lookup: children[0] needs a child to exist, and its word number
  // is used only when it is not a group.
  bool isAbstraction(const GlossNode& n) const {
    return !n.children.empty() && !n.children[0].group &&
           input.word(n.children[0].word).wordClass == "NU";
  }

  // The groups the reading layout keeps as boxes besides the arguments.
  bool readerNeeds(const GlossNode& n) const {
    if (n.kind == "relative-clause" || n.kind == "LU" || n.kind == "LOhU" || n.kind == "TO") {
      return true;
    }
    return isAbstraction(n);
  }

  void message(int index, const GlossSentence& sentence, bool note) {
    const ParseMessage& m = input.messages[index];
    out += note ? "<li class=\"note\">" : "<li>";
    std::string text = locatedMessage(input.file, m);
    int at = -1;
    // Stops at the first word that carries the message, so the link leads there; wordEnd itself is
    // not part of the sentence. A message that no word here carries is written as plain text.
    for (int w = sentence.firstWord; w < sentence.wordEnd && at < 0; ++w) {
      for (int k : input.word(w).messages) {
        if (k == index) at = w;
      }
    }
    if (at >= 0) {
      out += "<a href=\"#" + id + "-w" + std::to_string(at) + "\">" + escapeHtml(text) + "</a>";
    } else {
      out += escapeHtml(text);
    }
    out += "</li>";
  }
};

}  // namespace

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, 0 when it is not one
// (a stray continuation byte, an overlong form, a surrogate, beyond U+10FFFF, or cut short).
size_t utf8Length(std::string_view text) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  // The lead is read before any size check, so `text` must hold at least one byte; escapeHtml()
  // leaves its loop before calling this with nothing left.
  unsigned char lead = byte(0);
  // 0x80 to 0xBF are continuation bytes, and 0xC0 and 0xC1 could start only overlong forms, so all
  // of these give 0. Leads from 0xF5 up would pass U+10FFFF. The bytes E2 82 AC give 3.
  size_t length = lead < 0x80   ? 1
                  : lead < 0xC2 ? 0
                  : lead < 0xE0 ? 2
                  : lead < 0xF0 ? 3
                  : lead < 0xF5 ? 4
                                : 0;
  // This has to precede the loop, which reads up to byte length - 1: a text ending in E2 82
  // announces three bytes and has two.
  if (length == 0 || length > text.size()) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // The second byte narrows what the lead allows: E0 9F BF would spell U+07FF, which fits in two
  // bytes, and ED A0 80 would spell the surrogate U+D800.
  if (length == 3) {
    if (lead == 0xE0 && byte(1) < 0xA0) return 0;   // overlong
    if (lead == 0xED && byte(1) >= 0xA0) return 0;  // a surrogate
  }
  // Likewise F0 8F BF BF would spell U+FFFF, which fits in three bytes, and F4 90 80 80 would
  // spell U+110000.
  if (length == 4) {
    if (lead == 0xF0 && byte(1) < 0x90) return 0;   // overlong
    if (lead == 0xF4 && byte(1) >= 0x90) return 0;  // beyond U+10FFFF
  }
  return length;
}

}  // namespace

// The page is declared UTF-8, and the text is the user's bytes: a control character is shown
// as \xNN (a NUL or an escape in a page misleads or breaks a reader), and a byte that is not
// UTF-8 becomes U+FFFD, so the page is valid whatever the text held.
std::string escapeHtml(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Most of a text is printable ASCII that stands as it is: taken a stretch at a time.
  auto plain = [](char c) {
    // Works whether char is signed or not: a byte from 0x80 up is either negative and fails the
    // first comparison, or large and fails the second.
    return (c >= 0x20 && c < 0x7f && c != '&' && c != '<' && c != '>' && c != '"' && c != '\'') ||
           c == '\n' || c == '\r' || c == '\t';
  };
  // The loop header has no step. A pass moves `at` over the plain stretch, then over one bad byte
  // or one whole sequence, so it always advances.
  for (size_t at = 0; at < text.size();) {
    size_t stretch = at;
    while (stretch < text.size() && plain(text[stretch])) ++stretch;
    out.append(text.substr(at, stretch - at));
    at = stretch;
    if (at == text.size()) break;
    size_t length = utf8Length(text.substr(at));
    // One replacement for one byte, then a fresh try at the next: E2 28 gives U+FFFD and then "(",
    // so a damaged sequence does not swallow the good character after it.
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++at;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(text[at]);
    // Reading text[at + 1] is within bounds, since a lead of 0xC2 got past utf8Length() only with
    // its second byte present. C2 80 to C2 9F are the controls U+0080 to U+009F; C2 85 is shown as
    // \x85.
    bool c1Control = c == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if ((c < 0x20 && c != '\n' && c != '\r' && c != '\t') || c == 0x7f || c1Control) {
      unsigned code = c1Control ? static_cast<unsigned char>(text[at + 1]) : c;
      // `code` is at most 0x9F, so the result is four characters and a NUL, within the eight.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", code);
      out += hex;
      at += length;
      continue;
    }
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      // Sequences of two to four bytes arrive here and are copied whole; their lead is above 0x7F,
      // so it cannot match a case above.
      default:
        out.append(text.substr(at, length));
    }
    at += length;
  }
  return out;
}

// begin() searches this result for its "<body>" tag to add a class, so the tag must keep exactly
// that spelling.
std::string htmlHead(std::string_view title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         escapeHtml(title) + "</title>\n<style>" + kStyle + "</style>\n</head>\n<body>\n";
}

namespace {

void writeSentence(const Sentence& input, const GlossSentence& sentence, const std::string& id,
                   const HtmlSettings& settings, std::string& out) {
  bool reading = settings.layout == HtmlLayout::kReading;
  Writer writer{input, settings, id, reading, {}};
  std::string& o = writer.out;
  // Escaped once for either use: quotes become entities too, so the same string can stand in the
  // title attribute or in the paragraph.
  std::string text = escapeHtml(sentenceText(input.words, input.base, sentence));
  o += "<section class=\"sentence" + std::string(sentence.parsed ? "" : " unparsed") + "\" id=\"" +
       writer.id + "\"";
  // On a page the words are the text: the sentence as written is there for the pointer.
  o += reading ? " title=\"" + text + "\">\n" : ">\n<p class=\"source\">" + text + "</p>\n";
  if (!sentence.parsed) {
    o += reading ? "<p class=\"status\">Not parsed: glossed word by word, without its "
                   "grammar.</p>\n"
                 : "<p class=\"status\">This sentence did not parse: its words are glossed one "
                   "by one, and the box around them shows no grammar.</p>\n";
  } else if (sentence.recovered) {
    // The count merely picks the singular or plural wording; the words named come from
    // leftOutWords().
    int leftOut = 0;
    for (int w = sentence.firstWord; w < sentence.wordEnd; ++w) {
      if (input.word(w).skipped) ++leftOut;
    }
    o += "<p class=\"status\">Parsed with " +
         escapeHtml(leftOutWords(input.words, input.base, sentence)) +
         (leftOut == 1 ? " left out (in a dashed frame, glossed on its own)"
                       : " left out (in dashed frames, glossed word by word)") +
         "; the rest keeps its grammar.</p>\n";
  }
  o += "<div class=\"tree\">";
  // Top-level items all start at depth 0, so neighbours share the first colour.
  for (const GlossNode& item : sentence.items) writer.node(item, 0);
  o += "</div>\n";
  if (!sentence.messages.empty()) {
    o += "<ul class=\"messages\">";
    // The messages of a parsed sentence get the grey "note" style, those of an unparsed one keep
    // the red of the list.
    for (int m : sentence.messages) writer.message(m, sentence, sentence.parsed);
    o += "</ul>\n";
  }
  o += "</section>\n";
  out += o;
}

// Ids stay apart between the inputs of one page.
int nextInputId() {
  // The counter is shared by the whole process, not reset for a page, and atomic so that pages
  // built on several threads get different numbers. The same input therefore gets other ids when
  // it is written again.
  static std::atomic<int> counter = 0;
  return ++counter;
}

}  // namespace

HtmlDocument::HtmlDocument(HtmlSettings settings, OutputSink write)
    : settings_(std::move(settings)), write_(std::move(write)) {}

// Holds text back until 65536 bytes have gathered, unless `all` is set. A sentence is appended
// whole before this test, so a piece can be larger. The buffer is emptied even when the sink
// fails, so a failed piece is not tried again.
bool HtmlDocument::flush(bool all) {
  if (out_.empty() || (!all && out_.size() < kPiece)) return true;
  bool ok = write_(out_);
  out_.clear();
  return ok;
}

bool HtmlDocument::begin(HtmlLayout layout) {
  // Kept in settings_ because sentence() passes those on to writeSentence(), which picks its
  // markup by the layout.
  settings_.layout = layout;
  std::string& out = out_;
  out += htmlHead(settings_.title.empty() ? "vingloss" : settings_.title);
  // Done before settings_.top is added, while the last "<body>" in the buffer is surely the head's
  // own; one in the title would have been escaped.
  if (layout == HtmlLayout::kReading)
    out.replace(out.rfind("<body>"), 6, "<body class=\"reading\">");
  out += settings_.top;
  out +=
      "<p class=\"legend\">Under every word: its translation, then its label (the word's "
      "class: GISMU a root predicate, KOhA a pronoun, ...). A badge names the place an "
      "argument fills (<b>klama-2</b>: the second place of klama) and what that place is.";
  if (layout == HtmlLayout::kReading) {
    out +=
        " Boxes hold the arguments, relative clauses, abstractions and quotations; a rule at "
        "the left marks one inside another.";
  }
  out +=
      " <b>\u2026</b> under a word: it was translated together with the word before it, "
      "whose translation stands for both (<i>se klama</i>: <i>destination</i>). A "
      "compound's translation joins its parts' with <b>+</b>; one that starts with <b>*</b> "
      "has hyphen letters other than the required ones, and a place rendering that starts "
      "with <b>~</b> was derived from the compound's parts, as no list holds it.";
  // This sentence and the next describe tooltips and faint words, so they appear just when the
  // settings turn those on.
  if (settings_.definitions != nullptr) {
    out +=
        " Rest the pointer on a word for its dictionary entry, on a badge for the places of "
        "its predicate (its own one marked <b>\u00bbx2\u00ab</b>).";
  }
  if (settings_.showTerminators) out += " Faint words are terminators the text left out.";
  out += "</p>\n";
  return flush(false);
}

bool HtmlDocument::inputBegin(std::string_view name, bool heading) {
  // Must run before the input's sentences: it gives them a new id prefix and restarts their
  // numbering.
  inputId_ = nextInputId();
  sentences_ = 0;
  if (heading) out_ += "<h1>" + escapeHtml(name) + "</h1>\n";
  return flush(false);
}

bool HtmlDocument::problem(std::string_view text) {
  out_ += "<p class=\"problem\">" + escapeHtml(text) + "</p>\n";
  return flush(false);
}

bool HtmlDocument::sentence(std::string_view file, const GlossSentence& sentence,
                            const std::vector<GlossWord>& words, int base,
                            const std::vector<ParseMessage>& messages) {
  Sentence input{words, base, messages, file};
  // The count moves on after its old value is used, so the first sentence passes 0 and gets an id
  // ending in "-1".
  writeSentence(input, sentence, sentenceId(inputId_, sentences_++), settings_, out_);
  return flush(false);
}

bool HtmlDocument::inputEnd(bool noText) {
  if (noText) out_ += "<p class=\"note\">No text.</p>\n";
  return flush(false);
}

bool HtmlDocument::input(const GlossedInput& input, bool heading) {
  const Analysis& analysis = input.analysis;
  if (!inputBegin(input.name, heading)) return false;
  // An error of the output and a problem of the analysis are separate paragraphs, and both can
  // appear. A failed write ends the method at once.
  if (!input.output.error.empty() && !problem(input.output.error)) return false;
  if (!analysis.problem.empty() && !problem(analysis.problem)) return false;
  for (const GlossSentence& sentence : analysis.sentences) {
    // The loop variable hides the method of the same name, hence this->. The analysis holds all
    // its words from number 0, so the base is 0.
    if (!this->sentence(input.name, sentence, analysis.words, 0, analysis.messages)) return false;
  }
  // "No text." is kept back when an output error has already been shown.
  return inputEnd(analysis.sentences.empty() && input.output.error.empty());
}

bool HtmlDocument::end() {
  out_ += "</body>\n</html>\n";
  // Sends whatever is left, however little; without this call a page under 65536 bytes would never
  // reach the sink.
  return flush(true);
}

HtmlLayout pageLayout(HtmlLayout layout, size_t sentences) {
  if (layout != HtmlLayout::kAuto) return layout;
  // Three sentences still give boxes, four give the reading layout.
  return sentences > kBoxedSentenceLimit ? HtmlLayout::kReading : HtmlLayout::kBoxes;
}

std::string htmlPage(const std::vector<GlossedInput>& inputs, const HtmlSettings& settings) {
  // The sum runs over all inputs, since one layout serves the whole page: two inputs of two
  // sentences make four, and kAuto then reads as a page.
  size_t sentences = 0;
  for (const GlossedInput& input : inputs) sentences += input.analysis.sentences.size();
  std::string out;
  // This sink appends to `out` and cannot report failure, so the results of the calls below are
  // not looked at.
  HtmlDocument document(settings, [&out](std::string_view piece) {
    out += piece;
    return true;
  });
  document.begin(pageLayout(settings.layout, sentences));
  for (const GlossedInput& input : inputs) document.input(input, inputs.size() > 1);
  document.end();
  return out;
}

}  // namespace vin::gloss
