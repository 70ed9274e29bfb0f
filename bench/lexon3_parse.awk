# Writes a formatted parse of about MB megabytes as the line formatter would: bracketed
# sentences broken into lines of at most 72 characters, an empty line between sentences, and
# with numbering (numbered=1) a line under every text line with the depth digit of each
# bracket. Words come from the fixture lists given as files: structure words, root predicates
# and combining forms (for compounds). Deterministic for a given seed.
# Usage: awk -v mb=10 -v numbered=0 -v seed=1 -f lexon3_parse.awk cmavo.tsv gismu.tsv rafsi.tsv
BEGIN { FS = "\t" }
/^#/ { next }
FILENAME == ARGV[1] { cmavo[nc++] = $1; next }
FILENAME == ARGV[2] { gismu[ng++] = $1; next }
FILENAME == ARGV[3] { if (length($1) == 3) rafsi[nr++] = $1; next }

function pick(n) { return int(rand() * n) }
function word(   r) {
  r = pick(10)
  if (r < 4) return cmavo[pick(nc)]
  if (r < 7) return gismu[pick(ng)]
  if (r < 8) return rafsi[pick(nr)] rafsi[pick(nr)] gismu[pick(ng)]
  if (r < 9) return "*" gismu[pick(ng)] "-" (1 + pick(5)) "*"
  return toupper(cmavo[pick(nc)])
}
function number(line,   out, i, c, k) {
  out = ""
  for (i = 1; i <= length(line); i++) {
    c = substr(line, i, 1)
    k = index("({[<", c)
    if (k > 0) { depth[k] = (depth[k] + 1) % 10; out = out depth[k]; continue }
    k = index(")}]>", c)
    if (k > 0) { out = out depth[k]; depth[k] = (depth[k] + 9) % 10; continue }
    out = out " "
  }
  return out
}
function emit(line) {
  printf "%s\r\n", line
  written += length(line) + 2
  if (numbered) { printf "%s\r\n", number(line); written += length(line) + 2 }
}
END {
  srand(seed)
  target = mb * 1048576
  openers = "({[<"; closers = ")}]>"
  while (written < target) {
    sentence = ".i"
    for (w = 0; w < 6 + pick(10); w++) {
      b = 1 + pick(4)
      sentence = sentence " " substr(openers, b, 1) word() " " word() substr(closers, b, 1)
    }
    while (length(sentence) > 72) {
      cut = 72
      while (cut > 52 && substr(sentence, cut, 1) != " ") cut--
      emit(substr(sentence, 1, cut))
      sentence = substr(sentence, cut + 1)
    }
    emit(sentence)
    printf "\r\n"; written += 2
  }
}
