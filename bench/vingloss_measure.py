#!/usr/bin/env python3
"""vingloss as a user meets it, beside the parser alone and /bin/true: one typed sentence, a book
at 1x, 16x and 64x, and the peak memory of the vingloss process itself (not of its stages) and
the peak temporary disk of a run. Every run is checked for the output it is timed on: the
translation must hold every sentence of the text (as many sentence links as the text has, and
the text's first and last words).

    vingloss_measure.py LABEL BIN_DIR BOOK SCRATCH [TIMES...]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

label, bin_dir, book, scratch = sys.argv[1:5]
times_list = [int(t) for t in sys.argv[5:]] or [1, 16, 64]
repeat = int(os.environ.get("REPEAT", "3"))
typed_runs = int(os.environ.get("TYPED_RUNS", "30"))
sentence = "mi klama le zarci le zdani le dargu le karce\n"
env = dict(os.environ, VINDRER_DATA=os.path.join(bin_dir, "..", "run"))


def words_of(text):
    return [w for w in re.split(r"[\s.]+", text.lower()) if re.fullmatch(r"[a-z']+", w)]


def check_whole(text, output, what):
    """Every sentence glossed: the parse shows every sentence link of the text, and the first and
    last words of the text stand in the output."""
    links_in = sum(1 for w in words_of(text) if w in ("i", "ni'o"))
    links_out = sum(1 for w in words_of(output) if w in ("i", "ni'o"))
    words = words_of(text)
    # The parse shows each link once and the translation row once more.
    if links_out < links_in or words[0] not in output or words[-1] not in output:
        sys.exit(f"{what}: output not whole ({links_out} of {links_in} sentence links)")


def timed(cmd, stdin_bytes):
    start = time.perf_counter()
    done = subprocess.run(cmd, input=stdin_bytes, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, env=env)
    elapsed = time.perf_counter() - start
    if done.returncode > 1:
        sys.exit(f"{cmd[0]} failed with status {done.returncode}")
    return elapsed, done.stdout


def tree_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.lstat(os.path.join(root, name)).st_size
            except OSError:
                pass
    return total


def peaks(cmd, stdin_path):
    """The process's own peak resident memory (VmHWM, read until it ends) and the peak size of
    its temporary directory, sampled every millisecond."""
    tmp = tempfile.mkdtemp(dir=scratch)
    with open(stdin_path, "rb") as stdin:
        child = subprocess.Popen(cmd, stdin=stdin, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL, env=dict(env, TMPDIR=tmp))
        hwm_kb, disk = 0, 0
        status_path = f"/proc/{child.pid}/status"
        while child.poll() is None:
            try:
                with open(status_path) as status:
                    for line in status:
                        if line.startswith("VmHWM:"):
                            hwm_kb = max(hwm_kb, int(line.split()[1]))
            except OSError:
                pass
            disk = max(disk, tree_bytes(tmp))
            time.sleep(0.001)
    if not os.listdir(tmp):
        os.rmdir(tmp)
    return hwm_kb, disk


def row(name, runs, words, seconds, ratio_name, ratio, peak_kb="-", disk="-"):
    us = seconds / words * 1e6 if words else 0
    print(f"{label + ': ' + name:<34} {runs:>5} {words:>8} {seconds * 1000:>10.1f} "
          f"{us:>8.2f} {ratio_name:>12} {ratio:>6.2f} {peak_kb:>9} {disk:>10}")


vingloss = os.path.join(bin_dir, "vingloss")
parser = os.path.join(bin_dir, "parser")

# One typed sentence: the median of paired runs beside /bin/true.
pairs_v, pairs_t = [], []
for _ in range(typed_runs):
    t, out = timed([vingloss], sentence.encode())
    check_whole(sentence, out.decode(errors="replace"), "one sentence")
    pairs_v.append(t)
    pairs_t.append(timed(["/bin/true"], b"")[0])
median_v = statistics.median(pairs_v)
row("one sentence", typed_runs, 9, median_v, "x /bin/true", median_v / statistics.median(pairs_t))

with open(book, encoding="utf-8", errors="replace") as f:
    book_text = f.read()
# "fa'o" ends a text: the parser would read no further than the first copy.
repeatable = re.sub(r"(^|\s)fa'o(\s|$)", r"\1\2", book_text)
per_word_1x = None
for times in times_list:
    text = book_text if times == 1 else repeatable * times
    path = os.path.join(scratch, f"book-{label}-{times}.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    data = text.encode()
    words = len(text.split())
    best_v = best_p = None
    # A 64x book takes long enough that one run says as much as the best of several.
    runs = repeat if times < 64 else 1
    for _ in range(runs):
        t, out = timed([vingloss, path], None)
        check_whole(text, out.decode(errors="replace"), f"book x{times}")
        best_v = t if best_v is None else min(best_v, t)
        tp, _ = timed([parser, "-f", "-t"], data)
        best_p = tp if best_p is None else min(best_p, tp)
    hwm_kb, disk = peaks([vingloss], path)
    name = f"{os.path.basename(book)[:-4]} x{times} (text)"
    row(name, runs, words, best_v, "x parser", best_v / best_p, hwm_kb, disk // 1024)
    per_word = best_v / words
    if per_word_1x is None:
        per_word_1x = per_word
    else:
        print(f"{label + ': ' + f'time per word x{times} / x1':<34} {per_word / per_word_1x:>6.2f}"
              f"   peak memory {hwm_kb * 1024 / words:.0f} B/word,"
              f" peak disk {disk / len(data):.2f}x the text")
    if times == 16:
        hwm_kb, disk = peaks([vingloss, "--json"], path)
        print(f"{label + ': ' + f'--json x{times} peaks':<34} {hwm_kb:>9} KB "
              f"({hwm_kb * 1024 / words:.0f} B/word), disk {disk // 1024} KB")
    os.remove(path)
