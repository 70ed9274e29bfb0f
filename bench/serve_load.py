"""The load run of vingloss --serve: REQUESTS mixed requests, CONCURRENCY at once, while SLOW
sockets each send a byte a second (and connect again when they are cut). Every request and the
whole run are bounded in time, and only 127.0.0.1 is spoken to.

    serve_load.py PORT SERVER_PID TMPDIR [REQUESTS CONCURRENCY SLOW]

Prints one line of figures: the normal requests (a text glossed by GET or POST) answered, their
p50, p99 and slowest time, how many got 503 Busy, the other answers that were wrong, the
server's resident memory after the first tenth and at the end and its peak, and the work
directories left. Fails (status 1) when a 200 answer does not hold the gloss of its text.
"""
import asyncio
import os
import sys
import time

HOST = "127.0.0.1"
REQUEST_TIMEOUT = 5.0
RUN_TIMEOUT = 120.0

# (request, the status it must get, what the answer must hold). The glossing ones are "normal".
TEXT = "mi+klama+le+zarci"
BADGE = b"klama-2 destination"


def get(target):
    return f"GET {target} HTTP/1.1\r\nHost: {HOST}\r\nConnection: close\r\n\r\n".encode()


def post(body):
    return (f"POST / HTTP/1.1\r\nHost: {HOST}\r\nContent-Type: application/x-www-form-urlencoded"
            f"\r\nContent-Length: {len(body)}\r\n\r\n{body}").encode()


MIX = [
    ("normal", get("/?text=" + TEXT), 200, BADGE),
    ("normal", post("text=" + TEXT + "&terminators=1"), 200, BADGE),
    ("form", get("/"), 200, b"<textarea"),
    ("other", get("/nothing"), 404, b"Not found"),
    ("other", b"PUT / HTTP/1.1\r\nContent-Length: 0\r\n\r\n", 405, b"Allow: GET, HEAD, POST"),
    ("other", get("/?text=%zz"), 400, b"%zz"),
    ("normal", get("/?text=le+cu"), 200, b"did not parse"),
    ("other", b"\x01garbage\r\n\r\n", 400, b"Bad request"),
]


def memory_kb(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return -1


async def exchange(request):
    reader, writer = await asyncio.open_connection(HOST, PORT)
    try:
        writer.write(request)
        await writer.drain()
        return await reader.read()
    finally:
        writer.close()


async def slow_socket(stop):
    while not stop.is_set():
        try:
            reader, writer = await asyncio.open_connection(HOST, PORT)
            writer.write(b"GET /?text=mi HTTP/1.1\r\nHo")
            while not stop.is_set() and not reader.at_eof():
                writer.write(b"s")
                await writer.drain()
                try:
                    await asyncio.wait_for(reader.read(4096), 1.0)
                except asyncio.TimeoutError:
                    pass
            writer.close()
        except (ConnectionError, OSError):
            await asyncio.sleep(0.1)


async def main():
    stop = asyncio.Event()
    slow = [asyncio.create_task(slow_socket(stop)) for _ in range(SLOW)]
    await asyncio.sleep(1.0)
    times, busy, wrong, timeouts = [], 0, [], 0
    rss_early = None
    queue = list(range(REQUESTS))

    async def worker():
        nonlocal busy, timeouts, rss_early
        while queue:
            n = queue.pop()
            kind, request, status, holds = MIX[n % len(MIX)]
            start = time.monotonic()
            try:
                answer = await asyncio.wait_for(exchange(request), REQUEST_TIMEOUT)
            except (asyncio.TimeoutError, ConnectionError, OSError):
                timeouts += 1
                continue
            took = time.monotonic() - start
            got = int(answer[9:12]) if answer.startswith(b"HTTP/1.1 ") else -1
            if kind == "normal":
                times.append(took)
                if got == 503:
                    busy += 1
                    continue
            if got != status or holds not in answer:
                wrong.append((kind, got, answer[:80]))
            if rss_early is None and REQUESTS - len(queue) >= REQUESTS // 10:
                rss_early = memory_kb(PID, "VmRSS")

    workers = asyncio.gather(*[worker() for _ in range(CONCURRENCY)])
    try:
        await asyncio.wait_for(workers, RUN_TIMEOUT)
    except asyncio.TimeoutError:
        # The rest counts as unanswered: the run is bounded in time.
        timeouts += len(queue)
    stop.set()
    for task in slow:
        task.cancel()
    await asyncio.gather(*slow, return_exceptions=True)
    await asyncio.sleep(0.5)
    times.sort()
    pick = lambda q: times[min(len(times) - 1, int(q * len(times)))] * 1000 if times else -1
    left = len([e for e in os.listdir(TMPDIR) if e.startswith("vingloss")])
    print(f"{len(times):6d} {pick(0.5):8.1f} {pick(0.99):8.1f} {pick(1.0):8.1f} {busy:6d} "
          f"{timeouts:8d} {len(wrong):6d} {rss_early or -1:10d} {memory_kb(PID, 'VmRSS'):10d} "
          f"{memory_kb(PID, 'VmHWM'):10d} {left:5d}")
    for kind, got, start in wrong[:5]:
        print(f"wrong answer to a {kind} request: {got} {start!r}", file=sys.stderr)
    return 1 if wrong else 0


PORT, PID, TMPDIR = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
REQUESTS, CONCURRENCY, SLOW = (int(a) for a in (sys.argv[4:7] if len(sys.argv) > 6 else (2000, 50, 100)))
sys.exit(asyncio.run(main()))
