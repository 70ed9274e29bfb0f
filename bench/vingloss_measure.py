#!/usr/bin/env python3
"""vingloss as a user meets it, beside the parser alone and /bin/true: one typed sentence, a book
with parse errors and the same book's lines that parse (error-free text) at each of TIMES, as
text, as --json and as --html, with the peak memory of the vingloss process itself (VmHWM, not
its stages') and the peak temporary disk of a run. Every run is checked for the output it is timed on: it must
hold every sentence of the text (as many sentence links as the text has, and the text's first
and last words). Given several builds, each row runs them by turns, so that they are compared
on the same machine at the same moment.

    vingloss_measure.py BOOK SCRATCH TIMES LABEL=BIN_DIR [LABEL=BIN_DIR...]
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

book, scratch, times_arg = sys.argv[1:4]
builds = [tuple(arg.split("=", 1)) for arg in sys.argv[4:]]
times_list = [int(t) for t in times_arg.split()] or [1, 16]
repeat = int(os.environ.get("REPEAT", "3"))
typed_runs = int(os.environ.get("TYPED_RUNS", "30"))
sentence = "mi klama le zarci le zdani le dargu le karce\n"


def env_of(bin_dir, **more):
    return dict(os.environ, VINDRER_DATA=os.path.join(bin_dir, "..", "run"), **more)


def words_of(text):
    return [w for w in re.split(r"[\s.]+", text.lower()) if re.fullmatch(r"[a-z']+", w)]


def check_whole(text, output, what, kind="text"):
    """Every sentence glossed: the output shows every sentence link of the text, and the first
    and last words of the text stand in it."""
    words = words_of(text)
    links_in = sum(1 for w in words if w in ("i", "ni'o"))
    if kind == "json":
        links_out = len(re.findall(r'"form": "(?:i|ni\'o)"', output))
    elif kind == "html":
        links_out = len(re.findall(r'<span class="form">(?:i|ni&#39;o)[ <]', output))
        # The page writes an apostrophe as a character reference.
        output = output.replace("&#39;", "'")
    else:
        links_out = sum(1 for w in words_of(output) if w in ("i", "ni'o"))
    if links_out < links_in or words[0] not in output or words[-1] not in output:
        sys.exit(f"{what}: output not whole ({links_out} of {links_in} sentence links)")


def timed(cmd, stdin_bytes, env):
    start = time.perf_counter()
    done = subprocess.run(cmd, input=stdin_bytes, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, env=env)
    elapsed = time.perf_counter() - start
    if done.returncode > 1:
        sys.exit(f"{cmd[0]} failed with status {done.returncode}")
    return elapsed, done.stdout, done.returncode


def tree_bytes(path):
    total = 0
    for root, _, files in os.walk(path):
        for name in files:
            try:
                total += os.lstat(os.path.join(root, name)).st_size
            except OSError:
                pass
    return total


def peaks(cmd, stdin_path, env):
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
    # A run that failed is no figure.
    if child.returncode > 1:
        sys.exit(f"{cmd[0]} failed with status {child.returncode} while its memory was read")
    return hwm_kb, disk


def row(label, name, runs, words, seconds, ratio_name, ratio, peak_kb="-", disk="-"):
    us = seconds / words * 1e6 if words else 0
    print(f"{label + ': ' + name:<38} {runs:>5} {words:>8} {seconds * 1000:>10.1f} "
          f"{us:>8.2f} {ratio_name:>12} {ratio:>6.2f} {peak_kb:>9} {disk:>10}", flush=True)


def parsing_lines(text, parser):
    """The lines of the text that parse on their own (`parser -l`: no message names them), but
    for those that open a quotation they never close, which would make the rest of the text one
    sentence."""
    done = subprocess.run([parser, "-l", "-f", "-t"], input=text.encode(),
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    failed = {int(n) for n in re.findall(r"^line (\d+),", done.stderr.decode(), re.M)}
    for header in re.findall(r"^#line\t(\d+)\t(\w+)", done.stdout.decode(), re.M):
        if header[1] != "ok":
            failed.add(int(header[0]))
    kept = []
    for number, line in enumerate(text.splitlines(), 1):
        words = words_of(line)
        # Quotation marks stand against the words they quote (`«lu`), so the words are counted
        # without them.
        bare = re.findall(r"[a-z']+", line.lower())
        if number in failed or not words or bare.count("lu") > bare.count("li'u"):
            continue
        if "fa'o" in words:
            continue
        kept.append(line)
    # A line that parses alone may not beside the others, nor beside the text's next copy (a
    # quotation one copy leaves open takes in the next): those the parse of two copies names go
    # too, until it names none.
    for _ in range(20):
        done = subprocess.run([parser, "-f", "-t"], input=("\n".join(kept * 2) + "\n").encode(),
                              stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        named = {(int(n) - 1) % len(kept) + 1
                 for n in re.findall(r"^line (\d+),", done.stderr.decode(), re.M)}
        if done.returncode == 0 or not named:
            break
        kept = [line for number, line in enumerate(kept, 1) if number not in named]
    return "\n".join(kept) + "\n"


def one_sentence():
    pairs = {label: [] for label, _ in builds}
    trues = []
    for _ in range(typed_runs):
        for label, bin_dir in builds:
            t, out, _ = timed([os.path.join(bin_dir, "vingloss")], sentence.encode(),
                              env_of(bin_dir))
            check_whole(sentence, out.decode(errors="replace"), "one sentence")
            pairs[label].append(t)
        trues.append(timed(["/bin/true"], b"", None)[0])
    for label, _ in builds:
        median = statistics.median(pairs[label])
        row(label, "one sentence", typed_runs, 9, median, "x /bin/true",
            median / statistics.median(trues))


# The outputs a reader asks for: the text, the JSON for programs and the HTML page.
KINDS = (("text", []), ("json", ["--json"]), ("html", ["--html"]))


def book_rows(name, text, times):
    path = os.path.join(scratch, f"book-{name}-{times}.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    data = text.encode()
    words = len(text.split())
    best = {}
    best_p = None
    runs = repeat if times < 64 else 1
    for _ in range(runs):
        for label, bin_dir in builds:
            for kind, flags in KINDS:
                t, out, _ = timed([os.path.join(bin_dir, "vingloss")] + flags + [path], None,
                                  env_of(bin_dir))
                check_whole(text, out.decode(errors="replace"), f"{name} x{times} {kind}", kind)
                key = (label, kind)
                best[key] = t if key not in best else min(best[key], t)
        tp, _, _ = timed([os.path.join(builds[0][1], "parser"), "-f", "-t"], data, None)
        best_p = tp if best_p is None else min(best_p, tp)
    for label, bin_dir in builds:
        for kind, flags in KINDS:
            hwm_kb, disk = peaks([os.path.join(bin_dir, "vingloss")] + flags, path,
                                 env_of(bin_dir))
            t = best[(label, kind)]
            row(label, f"{name} x{times} ({kind})", runs, words, t, "x parser", t / best_p,
                hwm_kb, disk // 1024)
            print(f"{'':<38} peak memory {hwm_kb * 1024 / words:.0f} B/word, "
                  f"peak disk {disk / len(data):.2f}x the text", flush=True)
    os.remove(path)
    return {key: t / words for key, t in best.items()}


one_sentence()
with open(book, encoding="utf-8", errors="replace") as f:
    book_text = f.read()
# "fa'o" ends a text: the parser would read no further than the first copy.
repeatable = re.sub(r"(^|\s)fa'o(\s|$)", r"\1\2", book_text)
clean = parsing_lines(repeatable, os.path.join(builds[0][1], "parser"))
base = os.path.basename(book)[:-4]
for name, source in ((base, repeatable), (base + "-parsed", clean)):
    per_word_1x = None
    for times in times_list:
        text = (book_text if name == base else source) if times == 1 else source * times
        per_word = book_rows(name, text, times)
        if per_word_1x is None:
            per_word_1x = per_word
            continue
        for label, _ in builds:
            ratio = per_word[(label, "text")] / per_word_1x[(label, "text")]
            print(f"{label + ': ' + f'{name} time per word x{times} / x1':<38} {ratio:>6.2f}",
                  flush=True)
