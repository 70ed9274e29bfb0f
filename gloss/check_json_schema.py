#!/usr/bin/env python3
"""Validates vingloss --json against the schema kept beside it, on texts that give every kind of
node: places on words and groups, restored terminators, sentence links, a failed sentence, a
sentence recovered with words left out.
Uses Debian's python3-jsonschema: a full implementation of the standard, so the schema itself is
checked as well as the output. Usage: check_json_schema.py VINGLOSS SCHEMA"""
import json
import subprocess
import sys

import jsonschema

TEXTS = [
    "mi klama le zarci",
    "lo nu mi klama cu xamgu .i mi dunda le cukta do\nni'o do cu cu",
    "",
    "zoi gy <b>&\" gy cu cmene",
    "la nakfamti xenris cu klama .i mi cu cu klama le zarci .i le cu",
]

vingloss, schema_path = sys.argv[1], sys.argv[2]
with open(schema_path, encoding="utf-8") as f:
    schema = json.load(f)
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
failures = 0
statuses = set()
for text in TEXTS:
    run = subprocess.run([vingloss, "--json"], input=text.encode(), capture_output=True,
                         timeout=60, check=False)
    if run.returncode not in (0, 1):
        print(f"{text!r}: exit status {run.returncode}: {run.stderr.decode()}")
        failures += 1
        continue
    output = json.loads(run.stdout)
    statuses.update(s["status"] for s in output.get("sentences", []))
    for error in validator.iter_errors(output):
        print(f"{text!r}: {error.json_path}: {error.message}")
        failures += 1
# Every status the schema allows is one these texts give, so each is validated in use.
unseen = set(schema["$defs"]["sentence"]["properties"]["status"]["enum"]) - statuses
if unseen:
    print(f"no text gave the status {sorted(unseen)}")
    failures += 1
sys.exit(1 if failures else 0)
