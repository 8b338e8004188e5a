#!/usr/bin/env python3
"""Serves the built site on 127.0.0.1: each file's gzip twin goes to browsers that accept it
(the first visit then transfers the compressed sizes), with the types browsers insist on for
WebAssembly and the manifest. Files are revalidated on every visit (the service worker keeps
the offline copy), so a new build is picked up at once.

    serve.py SITE_DIR [--port N] [--host ADDRESS] [--byte-log FILE]

--byte-log appends one line per response, "STATUS BODY_BYTES PATH", for measuring what a
visit transfers."""
import argparse
import functools
import http.server
import os
import sys

DEFAULT_PORT = 8080
DEFAULT_HOST = "127.0.0.1"
TYPES = {
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".js": "text/javascript",
    ".svg": "image/svg+xml",
    ".data": "application/octet-stream",
}


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}
    byte_log = None
    status = 0
    body_bytes = 0

    def send_header(self, keyword, value):
        if keyword.lower() == "content-length":
            self.body_bytes = int(value)
        super().send_header(keyword, value)

    def send_response(self, code, message=None):
        self.status = int(code)
        self.body_bytes = 0
        super().send_response(code, message)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        gz = path + ".gz"
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(gz) and os.path.isfile(path):
            return self.send_file(gz, self.guess_type(path), encoded=True)
        return super().send_head()

    def send_file(self, path, ctype, encoded):
        st = os.stat(path)
        since = self.headers.get("If-Modified-Since")
        last = self.date_time_string(int(st.st_mtime))
        if since == last:
            self.send_response(304)
            self.end_headers()
            return None
        f = open(path, "rb")
        self.send_response(200)
        self.send_header("Content-Type", ctype)
        if encoded:
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(st.st_size))
        self.send_header("Last-Modified", last)
        self.end_headers()
        return f

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        if self.byte_log:
            sent = 0 if self.status == 304 or self.command == "HEAD" else self.body_bytes
            with open(self.byte_log, "a") as f:
                f.write(f"{self.status} {sent} {self.path}\n")
        super().end_headers()

    def log_message(self, fmt, *args):
        if os.environ.get("ZANDREL_SERVE_QUIET") != "1":
            super().log_message(fmt, *args)


def main():
    ap = argparse.ArgumentParser(description="Serve the browser build of Zandrel")
    ap.add_argument("site")
    ap.add_argument("--port", type=int, default=int(os.environ.get("ZANDREL_WEB_PORT", DEFAULT_PORT)))
    ap.add_argument("--host", default=DEFAULT_HOST)
    ap.add_argument("--byte-log", default=None)
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"serve.py: no site in {args.site} (build it with ./setup.sh web build)")
    SiteHandler.byte_log = args.byte_log
    handler = functools.partial(SiteHandler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    print(f"Zandrel is served at http://{args.host}:{server.server_port}/ (Ctrl+C stops)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
