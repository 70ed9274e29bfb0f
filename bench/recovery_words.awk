# Reads the output of `parser -l -t` and counts, over all lines, the words of the text (restored
# terminators not counted) and those without grammar: in a failed stretch (an "unparsed" node of
# a paragraph) or left out by recovery (any other "unparsed" node). Prints
# "LINES OK WORDS FAILED LEFTOUT".
function flush(   n, a, w, top) {
  for (n in word) {
    if (word[n] == "" || word[n] ~ /^[A-Z]/) continue
    ++words
    top = ""
    for (a = parent[n]; a != ""; a = parent[a]) if (rule[a] == "unparsed") top = a
    if (top == "") continue
    if (rule[parent[top]] == "paragraph") ++failed; else ++leftout
  }
  delete rule; delete word; delete parent
}
BEGIN { FS = "\t" }
{ sub(/\r$/, "") }
/^#line\t/ { flush(); ++lines; if ($3 == "ok") ++ok; next }
{
  rule[$1] = $2
  inner = NF >= 3
  for (i = 3; i <= NF; ++i) if ($i !~ /^[0-9]+$/) inner = 0
  if (inner) { for (i = 3; i <= NF; ++i) parent[$i] = $1 } else word[$1] = $3
}
END { flush(); printf "%d %d %d %d %d\n", lines, ok, words, failed, leftout }
