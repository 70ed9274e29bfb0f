# Node tables for the treeform benchmark, written as the parser writes them (bottom-up, line k
# holds node k, TAB-separated, CR LF line ends).
#   shape=sentences: sentences of nested arguments (a converted predicate with a tagged
#     argument, and two bridi tails sharing their first argument), each joined to the ones
#     before it under a paragraph node, so the root holds them all in one left-branching chain.
#   shape=nesting: groups nested along the first branch, as deep as the table is long.
#   shape=lookahead: chains of look-ahead nodes (FA tags for the S pass, SE tags for the B
#     pass), each chain node the parent of the one below and of an argument or a predicate.
# Usage: awk -v nodes=N -v shape=S -f treeform_nodes.awk
function line(rule, rest) { n++; printf "%d\t%s\t%s\r\n", n, rule, rest; return n }
function sentenceA(   mi, s1, se, kl, tu, sb, fe, le, za, sz, lz, fz, bt) {
  mi = line("KOhA", "mi"); s1 = line("sumti", mi)
  se = line("SE", "se"); kl = line("BRIVLA", "klama"); tu = line("tanru_unit", se "\t" kl)
  sb = line("selbri", tu); fe = line("FA", "fe"); le = line("LE", "le")
  za = line("BRIVLA", "zarci"); sz = line("selbri", za); lz = line("sumti", le "\t" sz)
  fz = line("sumti", fe "\t" lz); bt = line("bridi_tail", sb "\t" fz)
  return line("sentence", s1 "\t" bt)
}
function sentenceB(   do_, s1, kl, sk, le, za, sz, lz, b1, gi, ca, sc, b2, bt) {
  do_ = line("KOhA", "do"); s1 = line("sumti", do_)
  kl = line("BRIVLA", "klama"); sk = line("selbri", kl); le = line("LE", "le")
  za = line("BRIVLA", "zarci"); sz = line("selbri", za); lz = line("sumti", le "\t" sz)
  b1 = line("bridi_tail", sk "\t" lz); gi = line("GIhA", "gi'e")
  ca = line("BRIVLA", "cadzu"); sc = line("selbri", ca); b2 = line("bridi_tail", sc)
  bt = line("bridi_tail", b1 "\t" gi "\t" b2)
  return line("sentence", s1 "\t" bt)
}
BEGIN {
  n = 0
  if (shape == "nesting") {
    a = line("KOhA", "mi"); b = line("BRIVLA", "klama"); g = line("bridi_tail", a "\t" b)
    while (n + 2 <= nodes) { w = line("KOhA", "do"); g = line("bridi_tail", g "\t" w) }
  } else if (shape == "lookahead") {
    # Half the table an FA chain, half an SE chain, joined under one root.
    half = int(nodes / 2)
    c = line("FA", "fe")
    while (n + 3 <= half) {
      w = line("KOhA", "mi"); s = line("sumti", w); c = line("FA", c "\t" s)
    }
    top = c
    c = line("SE", "se")
    while (n + 4 <= nodes) {
      w = line("BRIVLA", "klama"); s = line("selbri", w); c = line("SE", c "\t" s)
    }
    line("sentence", top "\t" c)
  } else {
    para = 0
    while (n + 32 <= nodes) {
      s = (n % 2 == 0) ? sentenceA() : sentenceB()
      if (para == 0) { para = line("paragraph", s) }
      else { i = line("I", ".i"); para = line("paragraph", para "\t" i "\t" s) }
    }
    line("text", para)
  }
}
