"""Runs `quorvane-cli props` over many paths and checks that every path gets one JSON answer."""
import argparse
import json
import os
import subprocess

SKIP = 77  # ctest's SKIP_RETURN_CODE for these scripts
BATCH = 40
SECONDS_PER_BATCH = 120


def files_under(folder):
    """Every regular file below a folder, sorted, without the corpus's own notes."""
    found = []
    for root, _, names in os.walk(folder):
        for name in names:
            if name not in ("MANIFEST.tsv", "README.md"):
                found.append(os.path.join(root, name))
    return sorted(found)


def run_batch(cli, paths, options=()):
    """The answers of one run of the tool, or a failure text when it crashed, hung or answered wrongly."""
    try:
        done = subprocess.run([cli, "props", *options, *paths], capture_output=True, timeout=SECONDS_PER_BATCH,
                              env=dict(os.environ, TZ=os.environ.get("TZ", "UTC")))
    except subprocess.TimeoutExpired:
        return None, "no answer within %d s" % SECONDS_PER_BATCH
    if done.returncode not in (0, 1):
        return None, "exit status %d: %s" % (done.returncode, done.stderr.decode(errors="replace")[-500:])
    lines = done.stdout.decode("utf-8").splitlines()
    if len(lines) != len(paths):
        return None, "%d answers for %d paths" % (len(lines), len(paths))
    answers = [json.loads(line) for line in lines]
    for path, answer in zip(paths, answers):
        if answer.get("path") != path or ("qualifies" in answer) == ("error" in answer):
            return None, "malformed answer for %s: %s" % (path, answer)
    if (done.returncode == 1) != any("error" in a for a in answers):
        return None, "exit status %d does not match the errors reported" % done.returncode
    return answers, None


def run_props(cli, paths, options=()):
    """Answers by path plus a list of failures; a failing batch is retried path by path to name the culprit."""
    answers, failures = {}, []
    for start in range(0, len(paths), BATCH):
        batch = paths[start:start + BATCH]
        result, failure = run_batch(cli, batch, options)
        if failure is None:
            answers.update(zip(batch, result))
            continue
        for path in batch:
            single, why = run_batch(cli, [path], options)
            if why is None:
                answers[path] = single[0]
            else:
                failures.append("%s: %s" % (path, why))
    return answers, failures


def comparison_arguments():
    """The arguments of the comparisons with an independent reader: the tool, the fixtures' folder
    and the corpus's folder (which may be absent)."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--corpus", required=True)
    return parser.parse_args()
