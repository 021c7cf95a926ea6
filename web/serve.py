#!/usr/bin/env python3
"""Serves the browser build's site folder on loopback, as a web server for it should:

- a file with a Brotli (NAME.br) or gzip (NAME.gz) copy beside it is sent as that copy with the
  matching Content-Encoding when the browser accepts it (Brotli first), with Vary: Accept-Encoding;
- .wasm as application/wasm (browsers compile it while it downloads only then), the manifest as
  application/manifest+json;
- Cache-Control: no-cache, so the browser asks again each time (answered 304 when it has the file)
  and a new build is seen at once.

Usage: serve.py SITE_DIR PORT [--quiet]
"""
import email.utils
import http.server
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".json": "application/json"}
ENCODINGS = [("br", ".br"), ("gzip", ".gz")]


class Handler(http.server.SimpleHTTPRequestHandler):
    quiet = False

    def log_message(self, format, *args):
        if not self.quiet:
            super().log_message(format, *args)

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?")[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path) or path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        accepted = [a.split(";")[0].strip() for a in self.headers.get("Accept-Encoding", "").split(",")]
        sent, encoding = path, None
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                sent, encoding = path + suffix, name
                break
        stat = os.stat(sent)
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.send_header("Vary", "Accept-Encoding")
                    self.end_headers()
                    return None
            except (TypeError, ValueError, OverflowError):
                pass
        f = open(sent, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(stat.st_size))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        return f


def main():
    args = [a for a in sys.argv[1:] if a != "--quiet"]
    if len(args) != 2:
        sys.exit("usage: serve.py SITE_DIR PORT [--quiet]")
    Handler.quiet = "--quiet" in sys.argv
    os.chdir(args[0])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(args[1])), Handler)
    server.daemon_threads = True
    server.serve_forever()


if __name__ == "__main__":
    main()
