#!/usr/bin/env python3
"""Assembles the static site: the program's files, the page, the manifest and the service
worker, whose cache is named after a hash of everything it serves (a new build replaces the
old cache; an unchanged one keeps it). Every file also gets a gzip twin, which serve.py sends to
browsers that accept it, so the first visit transfers the compressed sizes."""
import argparse
import gzip
import hashlib
import json
import shutil
from pathlib import Path

PROGRAM_FILES = ["zandrel.js", "zandrel.wasm", "zandrel.data"]
# Text that stands for the list of files and the version in the service worker.
FILES_MARK = "/*@SITE_FILES@*/"
VERSION_MARK = "@SITE_VERSION@"
WORKER = "sw.js"
# The site's icon is the Ball Sort card of the hub, the game a new player starts with.
ICON = "icon.svg"
# Files of the page folder that are sources only.
NOT_SERVED = {".gitignore"}
GZIP_LEVEL = 9


def copy_if_changed(src: Path, dst: Path) -> None:
    data = src.read_bytes()
    if not dst.exists() or dst.read_bytes() != data:
        dst.write_bytes(data)


def write_if_changed(dst: Path, data: bytes) -> None:
    if not dst.exists() or dst.read_bytes() != data:
        dst.write_bytes(data)


def main() -> None:
    ap = argparse.ArgumentParser()
    ap.add_argument("--program", required=True, type=Path)
    ap.add_argument("--page", required=True, type=Path)
    ap.add_argument("--out", required=True, type=Path)
    ap.add_argument("--icon", required=True, type=Path, help="the SVG the site's icon is")
    args = ap.parse_args()
    out: Path = args.out
    out.mkdir(parents=True, exist_ok=True)

    served = []
    for name in PROGRAM_FILES:
        copy_if_changed(args.program / name, out / name)
        served.append(name)
    copy_if_changed(args.icon, out / ICON)
    served.append(ICON)
    for src in sorted(args.page.iterdir()):
        if src.is_file() and src.name not in NOT_SERVED and src.name != WORKER:
            copy_if_changed(src, out / src.name)
            served.append(src.name)

    digest = hashlib.sha256()
    for name in served:
        digest.update(name.encode())
        digest.update((out / name).read_bytes())
    version = digest.hexdigest()[:16]
    worker = (args.page / WORKER).read_text()
    worker = worker.replace(FILES_MARK, json.dumps(["./"] + served)).replace(VERSION_MARK, version)
    write_if_changed(out / WORKER, worker.encode())
    served.append(WORKER)

    for name in served:
        src = out / name
        gz = out / (name + ".gz")
        if gz.exists() and gz.stat().st_mtime >= src.stat().st_mtime:
            continue
        # mtime=0: the same input always gives the same bytes.
        write_if_changed(gz, gzip.compress(src.read_bytes(), compresslevel=GZIP_LEVEL, mtime=0))
    (out / "site-version.txt").write_text(version + "\n")


if __name__ == "__main__":
    main()
