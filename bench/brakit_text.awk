# Writes about `mb` megabytes of bracketed parse text as the tree-rule analyser lays it out:
# nested groups whose bracket kinds cycle in order of opening, place annotations between stars,
# sentences opened by the delimiters .i, ni'o and no'e, blanks by the analyser's spacing rule,
# lines of at most 72 characters and CR LF line ends. Run: awk -v mb=50 -v seed=1 -f this.
BEGIN {
  srand(seed == "" ? 1 : seed)
  target = mb * 1024 * 1024
  nw = split("mi do le lo la klama citka zarci zdani plise gerku barda cmalu cu sutra bajra " \
             "dunda cukta nixli fa'a ku'o vau xunre ninmu nanmu tavla bangu .djan. ti ta " \
             "prami nelci pelxu mlatu viska tcidu ckule", words, " ")
  na = split("klama-1 klama-2 klama-3 citka-1 citka-2 dunda-1 dunda-2 dunda-3 " \
             "sutra-1/bajra-1 tavla-2 prami-1/nelci-1 viska-2 tcidu-3 barda-1", notes, " ")
  nd = split(".i .i .i .i ni'o no'e", delimiters, " ")
  opening = "({<["; closing = ")}>]"
  lastKind = 4; line = ""; written = 0
  while (written < target) sentence()
  if (line != "") emit()
}
function emit() { printf "%s\r\n", line; written += length(line) + 2; line = "" }
function kind(c) { return index(opening, c) ? "o" : (index(closing, c) ? "c" : "x") }
function add(token,   piece, before) {
  before = line == "" ? "o" : kind(substr(line, length(line), 1))
  piece = (before != "o" && kind(substr(token, length(token), 1)) != "c") ? " " token : token
  if (length(line) + length(piece) > 72) emit()
  line = line piece
}
function pick(n) { return 1 + int(rand() * n) }
function group(depth,   k, n, i) {
  if (rand() < 0.35) add("*" notes[pick(na)] "*")
  if (depth >= 5 || rand() < 0.45) { add(words[pick(nw)]); return }
  k = lastKind == 4 ? 1 : lastKind + 1; lastKind = k
  add(substr(opening, k, 1))
  n = 2 + int(rand() * 2)
  for (i = 0; i < n; i++) group(depth + 1)
  add(substr(closing, k, 1))
}
function sentence(   k) {
  k = lastKind == 4 ? 1 : lastKind + 1; lastKind = k
  add(substr(opening, k, 1))
  add(delimiters[pick(nd)])
  group(1)
  group(1)
  add(substr(closing, k, 1))
}
