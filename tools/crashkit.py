"""What the crash-injection scripts of the reward and collection paths share: reading the store, a
data folder whose tutorial is done, one scripted run killed with SIGKILL after a delay, and the
check that nothing was backed up or moved aside."""

import os
import shutil
import signal
import subprocess
import time

FIRST_LAUNCH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scripts", "first_launch.txt")


def store(binary, data_dir):
    """{key: value} of the data folder's store."""
    done = subprocess.run([binary, "store", "list", "--data-dir", data_dir], capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("store list failed: " + done.stderr.strip())
    entries = {}
    for line in done.stdout.splitlines():
        key, kind, value = line.split("\t", 2)
        entries[key] = value
    return entries


def tutorial_done(binary, root):
    """A data folder under root whose first launch (tutorial and menu gift) has run."""
    base = os.path.join(root, "base")
    subprocess.run([binary, "--headless", "--data-dir", base, "--script", FIRST_LAUNCH], cwd=root, check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return base


def killed_run(binary, base, root, script, seed, delay, extra=()):
    """Runs the script on a fresh copy of base and kills it after delay seconds. The copy's folder,
    and whether the run had ended before the kill."""
    run = os.path.join(root, "run")
    shutil.rmtree(run, ignore_errors=True)
    shutil.copytree(base, run)
    game = subprocess.Popen([binary, "--headless", "--seed", str(seed), "--data-dir", run, "--script", script]
                            + list(extra), cwd=root, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(delay)
    finished = game.poll() is not None
    game.send_signal(signal.SIGKILL)
    game.wait()
    return run, finished


def run_length(binary, base, root, script, extra=()):
    """Seconds one whole run of the script takes on a copy of base: kills are drawn from that window, so
    they land inside the paths under test however fast the machine is."""
    timing = os.path.join(root, "timing")
    shutil.rmtree(timing, ignore_errors=True)
    shutil.copytree(base, timing)
    start = time.monotonic()
    subprocess.run([binary, "--headless", "--data-dir", timing, "--script", script] + list(extra), cwd=root,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return time.monotonic() - start


def moved_aside(entries, run):
    """A record was backed up, or the store moved aside as corrupt."""
    return any("_backup_" in k for k in entries) or any(".corrupt-" in f for f in os.listdir(run))
